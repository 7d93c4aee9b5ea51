/*
 * Collects the fields a `Describe` declares into one JSON object under their names. Values are
 * only read, although the visitor passes them by mutable reference, and Need is ignored, so
 * optional fields appear too. A reference without a target, an absent clip and an empty template
 * are written as null. Nested records are described to a fresh writer, whose result goes under the
 * record's name.
 */
#include "engine/scene/FieldWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/tween/EasingCurve.h"

namespace engine {

namespace {

double Rounded(float value) {
    // Three decimals, worked out in double: 0.1f widens to about 0.100000001 and is written as
    // 0.1.
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

Json PathOf(const SceneObject* object) {
    // The leading slash makes the path start at the scene's roots, so it reads the same from
    // whichever object holds the reference.
    return object != nullptr ? Json("@/" + object->Path()) : Json(nullptr);
}

Json ClipOf(const std::shared_ptr<const AudioClip>& clip) {
    return clip ? Json(clip->Reference()) : Json(nullptr);
}

// Indexed by ActionList::Kind, so the order must follow the enum.
const char* const ActionKinds[] = {"show", "hide", "toggle", "call"};

}  // namespace

void FieldWriter::Field(const char* name, int& value, Need) {
    _object[name] = value;
}

void FieldWriter::Field(const char* name, float& value, Need) {
    _object[name] = Rounded(value);
}

void FieldWriter::Field(const char* name, bool& value, Need) {
    _object[name] = value;
}

void FieldWriter::Field(const char* name, std::string& value, Need) {
    _object[name] = value;
}

void FieldWriter::Field(const char* name, Color& value, Need) {
    const auto channel = [](float c) {
        // Clamped before scaling, so the result always fits two hex digits: 0.5 gives 127.5,
        // rounds to 128 and prints as "80", and 1.7 prints as "ff". fmax picks the number over a
        // NaN, which therefore becomes 0.
        return static_cast<unsigned>(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f));
    };
    // Room for "#", eight digits and the terminating zero.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", channel(value.r), channel(value.g),
                  channel(value.b), channel(value.a));
    _object[name] = text;
}

void FieldWriter::Field(const char* name, EasingCurve& curve, Need) {
    Json keys = Json::array();
    for (const EasingCurve::Key& key : curve.Keys()) {
        // A key is written as two numbers, or as four when it has tangents.
        Json entry = {Rounded(key.time), Rounded(key.value)};
        if (key.hasTangents) {
            entry.push_back(Rounded(key.inTangent));
            entry.push_back(Rounded(key.outTangent));
        }
        keys.push_back(std::move(entry));
    }
    _object[name] = {{"keys", std::move(keys)}};
}

void FieldWriter::Field(const char* name, RefSlot& reference, Need) {
    _object[name] = PathOf(reference.Target());
}

void FieldWriter::Field(const char* name, RefListSlot& references, Need) {
    Json list = Json::array();
    for (std::size_t i = 0; i < references.Count(); ++i) {
        list.push_back(PathOf(references.At(i).Target()));
    }
    _object[name] = std::move(list);
}

void FieldWriter::Field(const char* name, ActionList& actions, Need) {
    Json list = Json::array();
    for (const ActionList::Entry& entry : actions.entries) {
        Json target = PathOf(entry.target.Get());
        // A call adds its operation to the path, as in "@/Director.WinEvent". Without a target
        // there is no string to extend, and the entry stays {"call": null}.
        if (entry.kind == ActionList::Kind::Call && target.is_string()) {
            target = target.get<std::string>() + "." + entry.operationName;
        }
        // The inner braces form a pair that starts with a string, which the JSON library turns
        // into an object with one member, such as {"show": "@/Menu"}.
        list.push_back({{ActionKinds[static_cast<int>(entry.kind)], std::move(target)}});
    }
    _object[name] = std::move(list);
}

void FieldWriter::Field(const char* name, Template& objectTemplate, Need) {
    _object[name] = objectTemplate.Empty() ? Json(nullptr) : Json(objectTemplate.Name());
}

void FieldWriter::Field(const char* name, ValueSlot& value, Need) {
    _object[name] = value.Write();
}

void FieldWriter::Asset(const char* name, std::string& reference, const char*, Need) {
    _object[name] = reference;
}

void FieldWriter::AssetList(const char* name, std::vector<std::string>& references, const char*,
                            Need) {
    _object[name] = references;
}

void FieldWriter::Clip(const char* name, std::shared_ptr<const AudioClip>& clip, Need) {
    _object[name] = ClipOf(clip);
}

void FieldWriter::Clips(const char* name, std::vector<std::shared_ptr<const AudioClip>>& clips,
                        Need) {
    Json list = Json::array();
    for (const auto& clip : clips) {
        list.push_back(ClipOf(clip));
    }
    _object[name] = std::move(list);
}

void FieldWriter::VisitRecord(const char* name, RecordSlot& record, Need) {
    // A writer of its own keeps the record's names from overwriting equal names in the outer
    // object.
    FieldWriter nested;
    record.Describe(nested);
    _object[name] = nested.Result();
}

void FieldWriter::VisitRecords(const char* name, RecordListSlot& records, Need) {
    Json list = Json::array();
    for (std::size_t i = 0; i < records.Count(); ++i) {
        FieldWriter nested;
        records.Describe(i, nested);
        list.push_back(nested.Result());
    }
    _object[name] = std::move(list);
}

}  // namespace engine
