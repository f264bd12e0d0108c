#pragma once

#include "platform/physics/WorldShape.h"

namespace bulwark {

// Exact tests between world shapes. Touching counts as overlapping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// Strictly inside (a point on the surface is not inside).
bool ShapeContains(const WorldShape& s, const Vector3& p);
WorldShape ShapeTranslated(const WorldShape& s, const Vector3& by);

float SqDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b);
float SqDistanceSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);
// Distances to a box given as a world shape (zero inside).
float SqDistancePointBox(const Vector3& p, const WorldShape& box);
float SqDistanceSegmentBox(const Vector3& a, const Vector3& b, const WorldShape& box);
bool BoxesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace bulwark
