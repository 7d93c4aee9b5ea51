/*
 * Hands the authored address to the platform, either on a click or through the OpenUrl operation.
 * A refusal is written to the log and otherwise ignored, so the player sees no message.
 */
#include "app/UrlButton.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

void UrlButton::Describe(engine::FieldVisitor& fields) {
    fields.Field("_button", _button);
    fields.Field("_url", _url, engine::Need::Required);
    fields.Operation("OpenUrl", [this] { OpenUrl(); });
}

void UrlButton::Start() {
    OnClick(_button.Get(), [this] { OpenUrl(); });
}

void UrlButton::OpenUrl() {
    engine::Engine& engine = GetEngine();
    if (!engine.Platform().OpenUrl(_url)) {
        engine.Logger().Write("could not open " + _url +
                              ": no web browser or link handler to start");
    }
}
