/*
 * Builds the demo game in memory and writes it to disk. makeDemoGame empties the shared
 * controller, fills the settings and a DemoContent with models, links the screens' nodes and then
 * turns the content into package files. The atlas size and the last id are written into models on
 * the way, so the model packs come after those steps. buildDemoPackage stores the result as one
 * encrypted archive or as loose files, and puts the loading image and the icon beside it.
 */
#include "DemoGame.h"

#include "AtlasFiles.h"
#include "BitmapFontFiles.h"
#include "DemoAdvertising.h"
#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoScreens.h"
#include "DemoWorld.h"
#include "DemoWorldPassages.h"
#include "QVPackageSecrets.h"
#include "model/QVAttributeKeyValueList.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVNode.h"
#include "model/store/QVArchivePassword.h"
#include "model/store/QVModelController.h"
#include "packagewriter/ImageFiles.h"
#include "packagewriter/NodePorts.h"
#include "packagewriter/QVTestZipBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// Goes into both the settings and the package constructor, which keeps the two the same.
const char kUserId[] = "4711";
const char kApplicationName[] = "QVPlayer Demo";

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

// The screen argument is built before this body runs, so a screen's models stand ahead of their
// node in the content's list.
template <class Node> std::shared_ptr<Node> addNode(DemoContent& content, const std::string& name,
                                                    const std::shared_ptr<QVModelScreen>& screen) {
    auto node = content.add(Node::createNamed(name));
    node->addChild(screen, true);
    return node;
}

using NodePorts::link;

// Start -> "Load" -> menu, which leads to the options, the credits and the
// world with its overlay.
void makeScreenGraph(DemoContent& content) {
    auto start = addNode<QVNodeUIStart>(content, "Start", makeStartScreen(content));
    auto menu = addNode<QVNodeUI>(content, "Menu", makeMainMenuScreen(content));
    auto options = addNode<QVNodeUI>(content, "Options", makeOptionsScreen(content));
    auto credits = addNode<QVNodeUI>(content, "Credits", makeCreditsScreen(content));
    auto world = addNode<QVNodeScene>(content, "World", makeDemoWorld(content));
    auto hud = addNode<QVNodeUI>(content, "HUD", makeWorldHud(content));
    auto characters = addNode<QVNodeUI>(content, "Characters", makeCharacterScreen(content));
    link(*start, "Load", *menu);
    link(*menu, "Options", *options);
    link(*menu, "Credits", *credits);
    link(*menu, "Play", *world);
    link(*world, "UI", *hud);
    link(*menu, "Characters", *characters);
    auto complete = addNode<QVNodeUI>(content, "Level complete", makeLevelCompleteScreen(content));
    link(*world, kLevelCompletePort, *complete);
    // Has to come before the two links from the HUD below, which use the names of the objects
    // added here.
    addRunControls(content, *hud->getScreen());
    auto paused = addNode<QVNodeUI>(content, "Paused", makePauseScreen(content));
    auto gameOver = addNode<QVNodeUI>(content, "Game Over", makeGameOverScreen(content));
    link(*hud, "Pause", *paused);
    link(*hud, "Game Over", *gameOver);
    // Closes the loop: a finished run returns to the same menu node instead of a second copy of
    // it.
    link(*gameOver, "Menu", *menu);
}

// A media path of a model below the data folder, as the package holds it.
std::string inData(const std::string& path) {
    // With a data folder "/game", "/game/a.png" becomes "a.png". A path outside the folder comes
    // back unchanged, and so does one shorter than the prefix.
    const std::string prefix = QVModelController::shared().getDataPath() + "/";
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

std::string fileName(const std::string& path) {
    // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
}

// "fonts/a.fnt" with ".png" gives "fonts/a.png". A path with no dot keeps its full text and gets
// the extension appended.
std::string replaceExtension(const std::string& path, const std::string& extension) {
    return path.substr(0, path.find_last_of('.')) + extension;
}

// The page image lies beside the .fnt file under the same base name. The .fnt is made with the
// bare file name of the page, while the package stores both under their paths in the data folder.
void addFont(QVTestGamePackage& package, const QVModelFont& font) {
    const std::string fnt = inData(font.fontPath());
    const std::string page = replaceExtension(fnt, ".png");
    const BitmapFontFiles files(fileName(page));
    package.addFile(fnt, files.fnt).addFile(page, pngFile(files.page));
}

// The atlas files of every frame, with the atlas model sized to its sheet.
void addAtlas(QVTestGamePackage& package, const DemoContent& content) {
    // The content is const, but the atlas it points to is not: the size set below changes the
    // model itself.
    QVModelAtlas& atlas = *content.atlas();
    std::vector<AtlasFiles::Frame> frames;
    // Frames are listed under the name their sprite model gives, so that sprites and atlas entries
    // agree.
    for (const DemoContent::Frame& frame : content.frames())
        frames.push_back({frame.sprite->frameName(), frame.image});
    const AtlasFiles files(frames, fileName(atlas.imagePath()));
    // The sheet's size is known once the frames are laid out, so it is set here, and this has to
    // happen before addPacks writes the models.
    set<QVAttributeFloat>(atlas, "width", float(files.sheet.width()));
    set<QVAttributeFloat>(atlas, "height", float(files.sheet.height()));
    package.addFile(inData(atlas.plistPath()), files.plist).addFile(inData(atlas.imagePath()), pngFile(files.sheet));
}

void addSounds(QVTestGamePackage& package, const DemoContent& content) {
    for (const DemoContent::Sound& sound : content.sounds())
        package.addFile(inData(sound.model->soundPath()), sound.bytes);
}

void addFiles(QVTestGamePackage& package, const DemoContent& content) {
    for (const DemoContent::File& file : content.files())
        package.addFile(file.path, file.bytes);
}

// The editor's last id: models made after loading take the ids that follow.
void setLastId(const QVModel::List& models) {
    // Ids 3, 9 and 5 give 9; an empty list leaves 0. It has to run once the content is complete,
    // or a later model could have a higher id than the one recorded.
    uint32_t lastId = 0;
    for (const QVModel::Pointer& model : models)
        lastId = std::max(lastId, model->id());
    set<QVAttributeUInt>(*QVModelGeneralSettings::shared(), "Last ID", lastId);
}

// One pack pair per class, in the registry's order, as an editor exports them.
void addPacks(QVTestGamePackage& package, const QVModel::List& models) {
    // Each class takes one pass over the models, and copy_if keeps them in the order they were
    // made. The class name must match exactly, so a derived model goes under its own class and not
    // its base. A model whose class is absent from the registry's sequence would land in no pack.
    for (const std::string& name : QVModelController::shared().classRegistry().sequence()) {
        QVModel::List ofClass;
        std::copy_if(models.begin(), models.end(), std::back_inserter(ofClass),
                     [&](const QVModel::Pointer& model) { return model->className() == name; });
        // Classes without models get no pack; the others are named after the class with ".0"
        // appended.
        if (!ofClass.empty()) package.addPacks(name + ".0", ofClass);
    }
}

// Writes to a neighbouring ".tmp" file and renames it at the end, so the final name never holds a
// half-written file. An existing file is replaced. When writing fails, the old file stays as it
// was and the ".tmp" file is left behind.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path written = path.string() + ".tmp";
    std::ofstream stream(written, std::ios::binary | std::ios::trunc);
    stream << bytes;
    // Closing flushes the buffer, and a full disk may show up only then, so the state is checked
    // after it and before the rename.
    stream.close();
    if (!stream) throw std::runtime_error("cannot write " + written.string());
    std::filesystem::rename(written, path);
}

std::string packageBytes(const QVTestGamePackage& game) {
    const QVArchivePassword password(kPackagePasswordText);
    QVTestZipBuilder zip;
    // Chosen before the game adds its files to the archive.
    zip.encryption(QVTestZipBuilder::Encryption::Aes256, password.text());
    game.addTo(zip);
    const std::vector<unsigned char> bytes = zip.bytes();
    // Built from a range and not from a C string, so zero bytes in the archive are kept.
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

QVTestGamePackage makeDemoGame() {
    QVModelController& controller = QVModelController::shared();
    // Starts from an empty controller, so that models left from earlier work do not affect the ids
    // given here.
    controller.reset();
    makeSettings();
    DemoContent content;
    addAdNetwork(content);
    makeScreenGraph(content);

    QVTestGamePackage package(kUserId);
    addFont(package, *content.font());
    addAtlas(package, content);
    addSounds(package, content);
    addFiles(package, content);
    setLastId(content.models());
    setAdNetworkOrder();
    addPacks(package, content.models());
    // Stays last: the steps above still ask the shared controller for the data path and the class
    // registry.
    controller.reset();
    return package;
}

void buildDemoPackage(const std::filesystem::path& folder, DemoForm form) {
    // The game is complete before the first file is written, so a failure while building it leaves
    // the folder untouched.
    const QVTestGamePackage game = makeDemoGame();
    if (form == DemoForm::Package) {
        writeFile(folder / "data" / "data.pkg", packageBytes(game));
    } else {
        game.writeFolder(folder / "data");
    }
    writeFile(folder / "Default.png", pngFile(loadingImage(kApplicationName)));
    writeFile(folder / "icon.ico",
              icoFile({emblem(32, kEmblemBlue, kEmblemGold), emblem(64, kEmblemBlue, kEmblemGold)}));
}
