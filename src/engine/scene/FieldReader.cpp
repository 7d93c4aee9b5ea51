/*
 * Fills a record from one JSON object and reports what does not fit. The record's Describe calls
 * the Field, Asset, Clip and Visit methods, which go through Take; it notes each name as declared
 * and, when required but absent, as missing. Finish must follow Describe, since it checks the
 * object's keys against those notes. References and actions are only parsed here: they are pushed
 * onto the context's lists with the slot to fill and the path to look up. Nested records get a
 * reader of their own on the same context.
 */
#include "engine/scene/FieldReader.h"

#include <algorithm>

#include "engine/io/Assets.h"
#include "engine/scene/Ref.h"
#include "engine/tween/EasingCurve.h"

namespace engine {

namespace {

// In the order of ActionList::Kind, because ParseAction casts the index to that enum: "toggle" at
// 2 becomes Kind::Toggle.
const char* const ActionKinds[] = {"show", "hide", "toggle", "call"};

// Letters to insert, delete or replace to turn one name into the other.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the distance table, rewritten for each letter of `a`. For "ab" and "b" it goes
    // from {0, 1} to {1, 1} to {2, 1}, and the last cell gives 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs the previous row's
            // value as its diagonal. The three candidates below are a deletion, an insertion, and
            // a replacement that costs nothing when the letters match.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

FieldReader::FieldReader(JsonReader reader, Context& context)
    : _reader(std::move(reader)), _context(context) {}

const Json* FieldReader::Take(const char* name, Need need) {
    // Noted even when the field is absent, so that Finish knows every declared name.
    _visited.emplace_back(name);
    const Json& object = _reader.Value();
    const auto it = object.is_object() ? object.find(name) : object.end();
    // A value that is not an object has no fields, so each required one counts as missing. A field
    // set to null is present and is returned; the caller has to deal with it.
    if (!object.is_object() || it == object.end()) {
        if (need == Need::Required) {
            _missing.emplace_back(name);
        }
        return nullptr;
    }
    return &*it;
}

void FieldReader::Finish(const char* extra) {
    const Json& object = _reader.Value();
    if (object.is_object()) {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            // A "comment" key is accepted in any object, and `extra` lets the caller allow one
            // more that Describe does not declare.
            const bool declared =
                key == "comment" || (extra != nullptr && key == extra) ||
                std::find(_visited.begin(), _visited.end(), key) != _visited.end();
            if (declared) {
                continue;
            }
            // A misspelt required field is one fault, told once.
            const auto meant =
                std::find_if(_missing.begin(), _missing.end(),
                             [&key](const auto& m) { return EditDistance(key, m) <= 2; });
            if (meant == _missing.end()) {
                _reader.Report(key, "unknown field");
            } else {
                _reader.Report(key, "unknown field (did you mean " + *meant + "?)");
                _missing.erase(meant);
            }
        }
    }
    for (const std::string& name : _missing) {
        _reader.Report(name, "missing field");
    }
    _missing.clear();
}

void FieldReader::Field(const char* name, int& value, Need need) {
    if (Take(name, need) != nullptr) {
        // The current value is handed over as the fallback, and an absent field leaves it
        // untouched, so defaults are whatever the record held before. The other simple kinds work
        // the same way.
        value = _reader.Int(name, value);
    }
}

void FieldReader::Field(const char* name, float& value, Need need) {
    if (Take(name, need) != nullptr) {
        value = _reader.Number(name, value);
    }
}

void FieldReader::Field(const char* name, bool& value, Need need) {
    if (Take(name, need) != nullptr) {
        value = _reader.Flag(name, value);
    }
}

void FieldReader::Field(const char* name, std::string& value, Need need) {
    if (Take(name, need) != nullptr) {
        value = _reader.Text(name, value);
    }
}

void FieldReader::Field(const char* name, Color& value, Need need) {
    if (Take(name, need) != nullptr) {
        value = _reader.Colour(name, value);
    }
}

void FieldReader::Field(const char* name, EasingCurve& curve, Need need) {
    const Json* value = Take(name, need);
    if (value == nullptr) {
        return;
    }
    std::vector<std::string> problems;
    // Read into a separate curve and moved over only when there were no problems, so a faulty one
    // leaves the default whole.
    EasingCurve read = EasingCurve::FromJson(*value, problems);
    for (const std::string& problem : problems) {
        _reader.Report(name, problem);
    }
    if (problems.empty()) {
        curve = std::move(read);
    }
}

bool FieldReader::InLayout(const char* name) {
    // A reference is looked up from the object that holds it, so without a holder there is nothing
    // to start from. Callers ask this after Take, so an absent field is not reported as misplaced.
    if (_context.holder != nullptr) {
        return true;
    }
    _reader.Report(name, "references, actions and templates belong in scene layouts");
    return false;
}

bool FieldReader::ReferencePath(const Json& value, const std::string& key, std::string& path) {
    if (!value.is_string() || value.get<std::string>().empty() ||
        value.get<std::string>()[0] != '@') {
        _reader.Report(key, "expected a reference \"@Path\"");
        return false;
    }
    // Only the marker is cut: "@../Dialog" gives "../Dialog", and a lone "@" gives an empty path,
    // which is accepted.
    path = value.get<std::string>().substr(1);
    return true;
}

void FieldReader::Field(const char* name, RefSlot& reference, Need need) {
    const Json* value = Take(name, need);
    // An explicit null is a valid way to leave an optional reference unset; for a required one it
    // goes on to ReferencePath, which reports it as not a reference.
    if (value == nullptr || (value->is_null() && need == Need::Optional) || !InLayout(name)) {
        return;
    }
    std::string path;
    if (ReferencePath(*value, name, path)) {
        // The address of the slot is stored, so the record must stay where it is until the
        // references are bound.
        _context.references->push_back({_context.holder, &reference, path, Path(name)});
    }
}

void FieldReader::Field(const char* name, RefListSlot& references, Need need) {
    const Json* list = Take(name, need);
    if (list == nullptr || !InLayout(name)) {
        return;
    }
    if (!list->is_array()) {
        _reader.Report(name, "expected a list of references [\"@Path\", ...]");
        return;
    }
    // Sized in full before any address is taken, as resizing later could move slots already handed
    // out. A faulty entry leaves its slot unbound and the others at their own index.
    references.Resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string key = std::string(name) + "[" + std::to_string(i) + "]";
        std::string path;
        if (ReferencePath((*list)[i], key, path)) {
            _context.references->push_back({_context.holder, &references.At(i), path, Path(key)});
        }
    }
}

bool FieldReader::ParseAction(const Json& entry, ActionList::Kind& kind, std::string& path,
                              std::string& operation, std::string& problem) {
    // Set in advance so that each early return has its message; it is cleared on success.
    problem =
        "expected {\"show\"|\"hide\"|\"toggle\": \"@Path\"} or {\"call\": \"@Path.Operation\"}";
    // The size test also guarantees that begin() below points at an entry.
    if (!entry.is_object() || entry.size() != 1 || !entry.begin().value().is_string()) {
        return false;
    }
    const std::string& key = entry.begin().key();
    const auto known = std::find_if(std::begin(ActionKinds), std::end(ActionKinds),
                                    [&key](const char* k) { return key == k; });
    const std::string text = entry.begin().value().get<std::string>();
    if (known == std::end(ActionKinds) || text.empty() || text[0] != '@') {
        return false;
    }
    kind = static_cast<ActionList::Kind>(known - std::begin(ActionKinds));
    path = text.substr(1);
    operation.clear();
    if (kind == ActionList::Kind::Call) {
        // The operation follows the last dot of the last name: "@/Director.WinEvent".
        const std::size_t slash = path.rfind('/');
        const std::size_t dot = path.rfind('.');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        // Refuses a path with no dot, one that ends in a dot, and one whose last dot belongs to an
        // earlier name: in "../Dialog" the dot at 1 lies before the name start at 3.
        if (dot == std::string::npos || dot < nameStart || dot + 1 == path.size() ||
            path.compare(nameStart, std::string::npos, "..") == 0) {
            problem = "expected {\"call\": \"@Path.Operation\"}";
            return false;
        }
        operation = path.substr(dot + 1);
        path = path.substr(0, dot);
        // With no name before the dot, the path is completed with ".": ".Fire" becomes "." and
        // "../.Fire" becomes "../.", each with the operation "Fire".
        if (path.empty() || path.back() == '/') {
            path += ".";
        }
    }
    problem.clear();
    return true;
}

void FieldReader::Field(const char* name, ActionList& actions, Need need) {
    const Json* list = Take(name, need);
    if (list == nullptr || !InLayout(name)) {
        return;
    }
    if (!list->is_array()) {
        _reader.Report(name, "expected a list of actions");
        return;
    }
    // One entry per JSON item, even for faulty ones, because the pending actions below refer to
    // their entry by index.
    actions.entries.assign(list->size(), {});
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        ActionList::Kind kind{};
        std::string path, operation, problem;
        if (!ParseAction((*list)[i], kind, path, operation, problem)) {
            _reader.Report(at, problem);
            continue;
        }
        actions.entries[i].kind = kind;
        _context.actions->push_back(
            {_context.holder, &actions, i, kind, path, operation, Path(at)});
    }
}

void FieldReader::Field(const char* name, Template& objectTemplate, Need need) {
    const Json* value = Take(name, need);
    if (value == nullptr || !InLayout(name)) {
        return;
    }
    if (!value->is_string()) {
        _reader.Report(name, "expected the name of a template of this layout");
        return;
    }
    // Without a lookup function the result is an empty template, reported like an unknown name.
    Template found =
        _context.findTemplate ? _context.findTemplate(value->get<std::string>()) : Template();
    if (found.Empty()) {
        _reader.Report(name, "unknown template " + value->get<std::string>());
        return;
    }
    objectTemplate = std::move(found);
}

void FieldReader::Field(const char* name, ValueSlot& value, Need need) {
    const Json* json = Take(name, need);
    if (json == nullptr) {
        return;
    }
    // Takes the warnings when the context has no list for them; they are dropped on return.
    std::vector<std::string> ignored;
    value.Read(FieldSource{*json, _reader.File() + ": " + Path(name), _reader.Problems(),
                           _context.warnings != nullptr ? *_context.warnings : ignored,
                           *_context.assets, _context.checkOnly, _context.loadClip});
}

void FieldReader::Asset(const char* name, std::string& reference, const char* kind, Need need) {
    if (Take(name, need) != nullptr) {
        reference = _reader.Asset(name, *_context.assets, kind);
    }
}

void FieldReader::AssetList(const char* name, std::vector<std::string>& references,
                            const char* kind, Need need) {
    const Json* list = Take(name, need);
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        _reader.Report(name, std::string("expected a list of ") + kind + " references");
        return;
    }
    // The authored list replaces the defaults. Faulty entries are left out here, so the result can
    // be shorter than the JSON list and its indices can differ.
    references.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        const Json& item = (*list)[i];
        if (!item.is_string()) {
            _reader.Report(at, std::string("expected a ") + kind + " reference");
        } else if (!_context.assets->Exists(item.get<std::string>())) {
            _reader.Report(at, std::string("unknown ") + kind + " " + item.get<std::string>() +
                                   _context.assets->WhyNot(item.get<std::string>()));
        } else {
            references.push_back(item.get<std::string>());
        }
    }
}

void FieldReader::Clip(const char* name, std::shared_ptr<const AudioClip>& clip, Need need) {
    if (Take(name, need) == nullptr) {
        return;
    }
    const std::string reference = _reader.Asset(name, *_context.assets, "clip");
    // When only checking, the reference has been verified by now but no sound is loaded and `clip`
    // stays as it was. An unknown reference is not passed to the loader either.
    if (!_context.checkOnly && _context.loadClip && !reference.empty() &&
        _context.assets->Exists(reference)) {
        clip = _context.loadClip(reference);
    }
}

void FieldReader::Clips(const char* name, std::vector<std::shared_ptr<const AudioClip>>& clips,
                        Need need) {
    const Json* list = Take(name, need);
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        _reader.Report(name, "expected a list of clips");
        return;
    }
    clips.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        const Json& item = (*list)[i];
        if (!item.is_string()) {
            _reader.Report(at, "expected a clip reference");
            continue;
        }
        const std::string reference = item.get<std::string>();
        if (!_context.assets->Exists(reference)) {
            _reader.Report(at, "unknown clip " + reference + _context.assets->WhyNot(reference));
            continue;
        }
        // Without loading, a null stands in for each known clip, so the list still has the length
        // it would have when playing.
        clips.push_back(!_context.checkOnly && _context.loadClip ? _context.loadClip(reference)
                                                                 : nullptr);
    }
}

void FieldReader::VisitRecord(const char* name, RecordSlot& record, Need need) {
    // A value that is not an object is one fault, not one more per required field inside it.
    if (Take(name, need) == nullptr || _reader.Object(name) == nullptr) {
        return;
    }
    // The nested reader keeps its own declared and missing names, so equal names in the outer
    // record do not mix with these. Its Finish has to run here, before it goes out of scope.
    FieldReader nested(_reader.Child(name), _context);
    record.Describe(nested);
    nested.Finish();
}

void FieldReader::VisitRecords(const char* name, RecordListSlot& records, Need need) {
    if (Take(name, need) == nullptr) {
        return;
    }
    const Json* list = _reader.Array(name);
    if (list == nullptr) {
        return;
    }
    // Resized once before any record is described, since the records may hand out addresses of
    // their reference slots.
    records.Resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            _reader.Report(at, "expected an object");
            // The faulty record keeps the values Resize left in it, and the ones after it are
            // still read.
            continue;
        }
        FieldReader nested(JsonReader((*list)[i], _reader.File(), _reader.Problems(), Path(at)),
                           _context);
        records.Describe(i, nested);
        nested.Finish();
    }
}

std::string FieldReader::Path(const std::string& key) const {
    // The full path used in problem lines and pending references: inside "_settings", the key
    // "Doors[2]" becomes "_settings.Doors[2]"; at the top level the key stands alone.
    return _reader.Where().empty() ? key : _reader.Where() + "." + key;
}

}  // namespace engine
