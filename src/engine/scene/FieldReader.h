#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonReader.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"

namespace engine {

class SceneObject;

// Reads one JSON object of a layout or content file into the fields a `Describe` declares. Every
// problem is one line naming file and path. References and actions are only collected here; the
// layout loader resolves them once the whole tree exists.
class FieldReader final : public FieldVisitor {
  public:
    struct PendingReference {
        SceneObject* holder;
        RefSlot* slot;
        std::string path;  // without the leading '@'
        std::string where;
    };
    struct PendingAction {
        SceneObject* holder;
        ActionList* list;
        std::size_t index;
        ActionList::Kind kind;
        std::string path;
        std::string operation;  // calls only
        std::string where;
    };
    // What the readers of one file share.
    struct Context {
        const Assets* assets = nullptr;
        bool checkOnly = false;
        std::vector<std::string>* warnings = nullptr;
        std::function<std::shared_ptr<const AudioClip>(const std::string&)> loadClip;
        // Layouts only; a content record cannot hold references, actions or templates.
        SceneObject* holder = nullptr;
        std::vector<PendingReference>* references = nullptr;
        std::vector<PendingAction>* actions = nullptr;
        std::function<Template(const std::string&)> findTemplate;
    };

    FieldReader(JsonReader reader, Context& context);

    // Reads `record` from the reader's object and reports the fields it does not declare.
    template <class R>
    static void Read(R& record, JsonReader reader, Context& context) {
        FieldReader fields(std::move(reader), context);
        record.Describe(fields);
        fields.Finish();
    }
    // Reports every field of the object that no declaration visited ("comment" and `extra` aside)
    // and every required field that is missing. Every reader must finish.
    void Finish(const char* extra = nullptr);

    void Field(const char* name, int& value, Need need) override;
    void Field(const char* name, float& value, Need need) override;
    void Field(const char* name, bool& value, Need need) override;
    void Field(const char* name, std::string& value, Need need) override;
    void Field(const char* name, Color& value, Need need) override;
    void Field(const char* name, EasingCurve& curve, Need need) override;
    void Field(const char* name, RefSlot& reference, Need need) override;
    void Field(const char* name, RefListSlot& references, Need need) override;
    void Field(const char* name, ActionList& actions, Need need) override;
    void Field(const char* name, Template& objectTemplate, Need need) override;
    void Field(const char* name, ValueSlot& value, Need need) override;
    void Asset(const char* name, std::string& reference, const char* kind, Need need) override;
    void AssetList(const char* name, std::vector<std::string>& references, const char* kind,
                   Need need) override;
    void Clip(const char* name, std::shared_ptr<const AudioClip>& clip, Need need) override;
    void Clips(const char* name, std::vector<std::shared_ptr<const AudioClip>>& clips,
               Need need) override;
    void VisitRecord(const char* name, RecordSlot& record, Need need) override;
    void VisitRecords(const char* name, RecordListSlot& records, Need need) override;

    // The problems of an action entry; the entry when it is well formed.
    static bool ParseAction(const Json& entry, ActionList::Kind& kind, std::string& path,
                            std::string& operation, std::string& problem);

  private:
    // The value of a declared field, or null when it is not given (reported when required).
    const Json* Take(const char* name, Need need);
    // "@Path" -> "Path"; false (reported) for anything else.
    bool ReferencePath(const Json& value, const std::string& key, std::string& path);
    bool InLayout(const char* name);
    // PATH.key of a field of this reader's object.
    std::string Path(const std::string& key) const;

    JsonReader _reader;
    Context& _context;
    std::vector<std::string> _visited;
    std::vector<std::string> _missing;  // required, not given: told by Finish
};

}  // namespace engine
