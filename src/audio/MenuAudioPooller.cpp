/*
 * Sets the click, the volumes and the music going when the menu starts. Start hooks the buttons
 * and the sound broadcast first, then asks for the music, which arrives later through a callback
 * and is handed to its own player.
 */
#include "audio/MenuAudioPooller.h"

#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"

void MenuAudioPooller::Describe(engine::FieldVisitor& fields) {
    fields.Clip("Click", Click);
    fields.Asset("Music", Music, "audio clip");
    fields.Field("AudioSource", AudioSource);
    fields.Field("AudioSourceMusic", AudioSourceMusic);
    fields.Field("Buttons", Buttons);
}

void MenuAudioPooller::DescribeState(engine::Json& state) const {
    state["musicLoaded"] = _musicLoaded;
}

void MenuAudioPooller::Start() {
    for (const auto& button : Buttons) {
        OnClick(button.Get(), [this] { ClickPlay(); });
    }
    SetVolume();
    if (Initer* initer = Initer::Instance()) {
        Listen(initer->ChangeSound, [this] { SetVolume(); });
    }
    if (Music.empty()) {
        return;
    }
    // The load can finish after this component is gone, so the callback holds a weak life token
    // and tests it before it touches any member; AudioSourceMusic must stay last in that test.
    GetEngine().Audio().LoadClipAsync(Music, [this, life = std::weak_ptr<bool>(Life())](
                                                 std::shared_ptr<const engine::AudioClip> clip) {
        const auto alive = life.lock();
        if (!alive || !*alive || !clip || !AudioSourceMusic) {
            return;  // a failed load leaves the menu silent
        }
        _musicLoaded = true;
        AudioSourceMusic->clip = std::move(clip);
        AudioSourceMusic->Play();
    });
}

void MenuAudioPooller::SetVolume() {
    using Kind = SoundVolumes::Kind;
    if (AudioSource) {
        AudioSource->volume = Initer::Audible(Kind::Effects, 1.0f);
    }
    if (AudioSourceMusic) {
        AudioSourceMusic->volume = Initer::Audible(Kind::Music, MusicVolume);
    }
}

void MenuAudioPooller::ClickPlay() {
    if (AudioSource) {
        // Stopping first lets a quick second click start the sound from its beginning.
        AudioSource->Stop();
        AudioSource->clip = Click;
        AudioSource->Play();
    }
}
