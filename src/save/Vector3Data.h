#pragma once

// A plain three-component vector that can be stored as data.
struct Vector3Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3Data() = default;
    Vector3Data(float x, float y, float z) : X(x), Y(y), Z(z) {}

    bool operator==(const Vector3Data&) const = default;
};
