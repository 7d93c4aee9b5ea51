/*
 * Binds each application component class to the string under which a layout refers to it. Register
 * keeps no state of its own; it fills the registry it is handed, one type per call. The strings
 * are a contract with the layouts: a class can be renamed freely, but a changed string no longer
 * matches the layouts that use it.
 */
#include "app/AppComponents.h"

#include "ads/PauseFocus.h"
#include "app/AccessSetting.h"
#include "app/Initer.h"
#include "app/KeyControls.h"
#include "app/MainMenu.h"
#include "app/MenuButton.h"
#include "app/ReadingTexts.h"
#include "app/SoundButton.h"
#include "app/TurnHint.h"
#include "app/UrlButton.h"
#include "app/VolumeControl.h"
#include "engine/scene/ComponentRegistry.h"
#include "panels/SceneLoader.h"

void AppComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<Initer>("Initer");
    registry.Register<SceneLoader>("SceneLoader");
    registry.Register<PauseFocus>("PauseFocus");
    registry.Register<TurnHint>("TurnHint");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<SoundButton>("SoundButton");
    registry.Register<UrlButton>("UrlButton");
    registry.Register<MenuButton>("MenuButton");
    registry.Register<VolumeControl>("VolumeControl");
    registry.Register<KeyControls>("KeyControls");
    registry.Register<AccessSetting>("AccessSetting");
    registry.Register<ReadingTexts>("ReadingTexts");
}
