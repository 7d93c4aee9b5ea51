#include "hud/HudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "hud/ScannerMB.h"
#include "hud/Subtitles.h"
#include "hud/TimerMB.h"
#include "hud/WalletMB.h"

void HudComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<WalletMB>("WalletMB");
    registry.Register<TimerMB>("TimerMB");
    registry.Register<Subtitles>("Subtitles");
    registry.Register<ScannerMB>("ScannerMB");
    registry.Register<PassportMB>("PassportMB");
    registry.Register<PassportButtonMB>("PassportButtonMB");
}
