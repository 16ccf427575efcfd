#include "DemoGame.h"

#include "AtlasFiles.h"
#include "BitmapFontFiles.h"
#include "DemoArt.h"
#include "QVPackageSecrets.h"
#include "model/QVAttributeKeyValueList.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/store/QVArchivePassword.h"
#include "model/store/QVModelController.h"
#include "packagewriter/ImageFiles.h"
#include "packagewriter/QVTestZipBuilder.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

const char kUserId[] = "4711";
const char kApplicationName[] = "QVPlayer Demo";
const int kEmblemSide = 128;
const std::uint32_t kEmblemColours[][2] = {{0xFF2050C0, 0xFFFFC030}, {0xFFFFC030, 0xFF2050C0}};

// The models of the game in the order they are made.
struct Models {
    QVModel::List all;

    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> model) {
        all.push_back(model);
        return model;
    }
};

// Enumerations have no setter: they take their value as the dictionary form carries it.
void setEnum(QVModel& model, const char* name, int value) {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(cocos2d::CCString::createWithFormat("%d", value), "value");
    model.attribute(name)->loadFromDictionary(dictionary);
}

template <class A, class V> void set(QVModel& model, const char* name, const V& value) {
    model.attribute<A>(name)->setValue(value, true);
}

void makeSettings() {
    QVModelGeneralSettings& settings = *QVModelGeneralSettings::shared();
    set<QVAttributeString>(settings, "User ID", std::string(kUserId));
    set<QVAttributeString>(settings, "Application Name", std::string(kApplicationName));
    set<QVAttributeString>(settings, "KC Version", std::string("1"));
    set<QVAttributeSize>(settings, "Design Size", cocos2d::CCSize(1136, 640));
    set<QVAttributeKeyValueList>(settings, "In App Purchase Info",
                                 QVPackMap::KeyValueList{{"demo.coins.100", "100 Coins"}});
    setEnum(settings, "Orientation", QVBaseModelGeneralSettings::OrientationLandscape);
    setEnum(settings, "Screen Adjustment", QVBaseModelGeneralSettings::ScreenAdjustmentByAspectRatio);
}

// A centred text in the font at that place on the screen.
void addLabel(Models& models, QVModelScreen& screen, const QVModelFont& font, const std::string& text,
              cocos2d::CCPoint position, float scale) {
    auto label = models.add(QVModelObjectLabel::createNamed(text));
    set<QVAttributeStringList>(*label, "Action", std::string("kCustomVector"));
    set<QVAttributeString>(*label, "Text", text);
    set<QVAttributeStringList>(*label, "Alignment", std::string("kCCTextAlignmentCenter"));
    set<QVAttributeStringList>(*label, "Font", std::to_string(font.id()));
    set<QVAttributePoint>(*label, "Position", position);
    set<QVAttributePoint>(*label, "Scale", cocos2d::CCPoint(scale, scale));
    set<QVAttributeSize>(*label, "Calculated Size",
                         cocos2d::CCSize(float(text.size() * BitmapFontFiles::kAdvance) * scale,
                                         float(BitmapFontFiles::kLineHeight) * scale));
    screen.addChild(label, true);
}

std::shared_ptr<QVModelScreen> addScreen(Models& models, const std::string& key) {
    auto screen = models.add(QVModelScreen::createNamed(key));
    screen->setKey(key, true);
    return screen;
}

// The emblem's frames, each a sprite of the atlas and of the image's container.
std::shared_ptr<QVModelSpriteContainer> addEmblem(Models& models, QVModelAtlas& atlas) {
    auto container = models.add(QVModelSpriteContainer::createNamed("Emblem"));
    set<QVAttributeFloat>(*container, "Animation Speed", 0.05f);
    for (std::size_t i = 0; i < std::size(kEmblemColours); ++i) {
        auto sprite = models.add(QVModelSprite::createNamed("Emblem " + std::to_string(i + 1)));
        const cocos2d::CCSize size(kEmblemSide, kEmblemSide);
        set<QVAttributeSize>(*sprite, "Size", size);
        set<QVAttributeSize>(*sprite, "SourceSize", size);
        set<QVAttributeRect>(*sprite, "Source Rect", cocos2d::CCRect(0, 0, kEmblemSide, kEmblemSide));
        atlas.addChild(sprite, true);
        container->addChild(sprite, true);
    }
    return container;
}

// Start screen -> "Load" -> menu.
void makeScreenGraph(Models& models, const QVModelFont& font, QVModelAtlas& atlas) {
    auto startScreen = addScreen(models, "QVPScreenStart");
    addLabel(models, *startScreen, font, "Loading", cocos2d::CCPoint(568, 96), 1);

    auto menuScreen = addScreen(models, "Menu");
    addLabel(models, *menuScreen, font, kApplicationName, cocos2d::CCPoint(568, 480), 2);
    auto image = models.add(QVModelObjectImage::createNamed("Emblem"));
    image->attribute<QVAttributeSprite>("Image")->setModel(addEmblem(models, atlas), true);
    set<QVAttributePoint>(*image, "Position", cocos2d::CCPoint(568, 260));
    menuScreen->addChild(image, true);

    auto start = models.add(QVNodeUIStart::createNamed("Start"));
    start->addChild(startScreen, true);
    auto menu = models.add(QVNodeUI::createNamed("Menu"));
    menu->addChild(menuScreen, true);
    start->attribute("Load")->connect(menu->attribute("Load"), true);
}

// A media path of a model below the data folder, as the package holds it.
std::string inData(const std::string& path) {
    const std::string prefix = QVModelController::shared().getDataPath() + "/";
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

std::string fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string replaceExtension(const std::string& path, const std::string& extension) {
    return path.substr(0, path.find_last_of('.')) + extension;
}

void addFont(QVTestGamePackage& package, const QVModelFont& font) {
    const std::string fnt = inData(font.fontPath());
    const std::string page = replaceExtension(fnt, ".png");
    const BitmapFontFiles files(fileName(page));
    package.addFile(fnt, files.fnt).addFile(page, pngFile(files.page));
}

// The atlas files, with the atlas model sized to its sheet.
void addAtlas(QVTestGamePackage& package, QVModelAtlas& atlas, const AtlasFiles& files) {
    set<QVAttributeFloat>(atlas, "width", float(files.sheet.width()));
    set<QVAttributeFloat>(atlas, "height", float(files.sheet.height()));
    package.addFile(inData(atlas.plistPath()), files.plist).addFile(inData(atlas.imagePath()), pngFile(files.sheet));
}

std::vector<AtlasFiles::Frame> emblemFrames(const QVModelAtlas& atlas) {
    std::vector<AtlasFiles::Frame> frames;
    const auto sprites = atlas.frames();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        frames.push_back({sprites[i]->frameName(),
                          emblem(kEmblemSide, kEmblemColours[i][0], kEmblemColours[i][1])});
    }
    return frames;
}

// The editor's last id: models made after loading take the ids that follow.
void setLastId(const QVModel::List& models) {
    uint32_t lastId = 0;
    for (const QVModel::Pointer& model : models)
        lastId = std::max(lastId, model->id());
    set<QVAttributeUInt>(*QVModelGeneralSettings::shared(), "Last ID", lastId);
}

// One pack pair per class, in the registry's order, as an editor exports them.
void addPacks(QVTestGamePackage& package, const QVModel::List& models) {
    for (const std::string& name : QVModelController::shared().classRegistry().sequence()) {
        QVModel::List ofClass;
        std::copy_if(models.begin(), models.end(), std::back_inserter(ofClass),
                     [&](const QVModel::Pointer& model) { return model->className() == name; });
        if (!ofClass.empty()) package.addPacks(name + ".0", ofClass);
    }
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path written = path.string() + ".tmp";
    std::ofstream stream(written, std::ios::binary | std::ios::trunc);
    stream << bytes;
    stream.close();
    if (!stream) throw std::runtime_error("cannot write " + written.string());
    std::filesystem::rename(written, path);
}

std::string packageBytes(const QVTestGamePackage& game) {
    const QVArchivePassword password(kPackagePasswordText);
    QVTestZipBuilder zip;
    zip.encryption(QVTestZipBuilder::Encryption::Aes256, password.text());
    game.addTo(zip);
    const std::vector<unsigned char> bytes = zip.bytes();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

QVTestGamePackage makeDemoGame() {
    QVModelController& controller = QVModelController::shared();
    controller.reset();
    makeSettings();
    Models models;
    models.add(QVModelGeneralSettings::shared());
    auto font = models.add(QVModelFont::createNamed("Pixel Font"));
    set<QVAttributeInt>(*font, "Line Height", BitmapFontFiles::kLineHeight);
    auto atlas = models.add(QVModelAtlas::createNamed("Menu Atlas"));
    makeScreenGraph(models, *font, *atlas);

    QVTestGamePackage package(kUserId);
    addFont(package, *font);
    addAtlas(package, *atlas, AtlasFiles(emblemFrames(*atlas), fileName(atlas->imagePath())));
    setLastId(models.all);
    addPacks(package, models.all);
    controller.reset();
    return package;
}

void buildDemoPackage(const std::filesystem::path& folder, DemoForm form) {
    const QVTestGamePackage game = makeDemoGame();
    if (form == DemoForm::Package) {
        writeFile(folder / "data" / "data.pkg", packageBytes(game));
    } else {
        game.writeFolder(folder / "data");
    }
    writeFile(folder / "Default.png", pngFile(loadingImage(kApplicationName)));
    writeFile(folder / "icon.ico", icoFile({emblem(32, kEmblemColours[0][0], kEmblemColours[0][1]),
                                            emblem(64, kEmblemColours[0][0], kEmblemColours[0][1])}));
}
