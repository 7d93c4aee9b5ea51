/*
 * Registers the HUD's component classes under the names that layouts use for them.
 */
#include "hud/HudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "hud/HintMB.h"
#include "hud/MoneyNotes.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "hud/ScannerMB.h"
#include "hud/Subtitles.h"
#include "hud/TimerMB.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"

void HudComponents::Register(engine::ComponentRegistry& registry) {
    // Each string is spelled like its class but is a key of its own: a class can be renamed
    // without touching the layouts as long as its string stays. A new component needs a line here.
    registry.Register<WalletMB>("WalletMB");
    registry.Register<MoneyNotes>("MoneyNotes");
    registry.Register<TimerMB>("TimerMB");
    registry.Register<Subtitles>("Subtitles");
    registry.Register<ScannerMB>("ScannerMB");
    registry.Register<PassportMB>("PassportMB");
    registry.Register<PassportButtonMB>("PassportButtonMB");
    registry.Register<TreatMB>("TreatMB");
    registry.Register<TreatButtonMB>("TreatButtonMB");
    registry.Register<TreatsPlateMB>("TreatsPlateMB");
    registry.Register<HintMB>("HintMB");
}
