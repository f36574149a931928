/*
 * Answers geometric queries with sign and interval tests. The constructors bring ray directions
 * and plane normals to unit length, so the results of Raycast and IntersectRay are true distances
 * along the ray. Rectangles and boxes are compared through their edges.
 */
#include "platform/media/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

Ray::Ray(glm::vec3 o, glm::vec3 d) : origin(o) {
    float len = glm::length(d);
    direction = len > 0.f ? d / len : glm::vec3(0, 0, 1);
}

Plane::Plane(glm::vec3 inNormal, glm::vec3 inPoint) {
    normal = glm::normalize(inNormal);
    distance = -glm::dot(normal, inPoint);
}

// Dividing d by the same length keeps the plane in place: normal (0, 2, 0) with d = -6 becomes (0,
// 1, 0) with -3, still y = 3.
Plane::Plane(glm::vec3 inNormal, float d) {
    float len = glm::length(inNormal);
    normal = inNormal / len;
    distance = d / len;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = glm::dot(ray.direction, normal);
    float ndot = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-7f) {
        enter = 0.f;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0.f;
}

bool Rect::Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
}

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Rectangles that only share an edge also end here, with zero size.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Bounds::Encapsulate(glm::vec3 p) {
    glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(glm::vec3 p) const {
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    float tmin = 0.f, tmax = std::numeric_limits<float>::max();
    glm::vec3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ray.direction[i]) < 1e-8f) {
            if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.f / ray.direction[i];
        float t0 = (lo[i] - ray.origin[i]) * inv, t1 = (hi[i] - ray.origin[i]) * inv;
        // A negative direction component meets the high side first; the swap keeps t0 the entry.
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    // tmin started at 0, so an origin inside the box gives distance 0.
    distance = tmin;
    return true;
}

}  // namespace platform
