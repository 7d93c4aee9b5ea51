#include "engine/scene/ActionList.h"

namespace engine {

void ActionList::Run() const {
    // A copy: an action may rebuild the list it came from.
    const std::vector<Entry> running = entries;
    for (const Entry& entry : running) {
        if (entry.kind == Kind::Call) {
            if (entry.owner && entry.operation) {
                entry.operation();
            }
            continue;
        }
        if (SceneObject* target = entry.target.Get()) {
            target->SetActive(entry.kind == Kind::Show   ? true
                              : entry.kind == Kind::Hide ? false
                                                         : !target->ActiveSelf());
        }
    }
}

}  // namespace engine
