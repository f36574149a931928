#pragma once
// Rays, planes, rectangles and boxes. Pure maths: usable headless.
#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0, 0, 1};  // unit length
    Ray() = default;
    Ray(glm::vec3 o, glm::vec3 d);  // normalises d
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0.f;
    Plane() = default;
    Plane(glm::vec3 inNormal, glm::vec3 inPoint);  // normalises the normal
    Plane(glm::vec3 inNormal, float d);

    // True when the ray meets the plane in front of its origin; `enter` is the distance
    // along the ray. A ray parallel to the plane gives false and enter 0; a plane behind
    // the origin gives false and a negative enter.
    bool Raycast(const Ray& ray, float& enter) const;
    float GetDistanceToPoint(glm::vec3 p) const { return glm::dot(normal, p) + distance; }
    glm::vec3 ClosestPointOnPlane(glm::vec3 p) const { return p - normal * GetDistanceToPoint(p); }
    bool GetSide(glm::vec3 p) const { return GetDistanceToPoint(p) > 0.f; }
};

// Axis-aligned rectangle; y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    // Min edges inclusive, max edges exclusive.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const;
    Rect Intersect(const Rect& o) const;  // zero size when apart
    bool operator==(const Rect& o) const = default;
};

struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};  // half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.f; }
    void Encapsulate(glm::vec3 p);
    bool Contains(glm::vec3 p) const;
    // Distance along the ray to the box, or false.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace platform
