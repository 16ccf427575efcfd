#pragma once

#include "model/QVModelClass.h"
#include "model/store/QVModelController.h"

// A model of one of the game's classes that is not built yet, under its class
// name: a name and children, nothing else. Once the class itself exists, the
// registry keeps the real creator and the stand-in drops out, so tests written
// with it compare only what every model has.
template <const char* ClassName> class StandInModel : public QVModelClass<StandInModel<ClassName>, QVModel> {
public:
    static constexpr const char* kClassName = ClassName;
    static constexpr const char* kDefaultName = "";

    using Base = QVModelClass<StandInModel<ClassName>, QVModel>;
    using Base::Base;
};

inline constexpr char kFontClass[] = "QVModelFont";
inline constexpr char kLabelClass[] = "QVModelObjectLabel";
inline constexpr char kLoadingBarClass[] = "QVModelObjectLoadingBar";

using StandInFont = StandInModel<kFontClass>;
using StandInLabel = StandInModel<kLabelClass>;
using StandInLoadingBar = StandInModel<kLoadingBarClass>;

// A model controller whose registry also creates the stand-ins. Constructing
// one replaces the shared controller (the old one is deleted).
class StandInController : public QVModelController {
public:
    static StandInController* install();
    // True for a model of one of the stand-in classes.
    static bool isStandIn(const QVModel& model);

protected:
    StandInController();
};
