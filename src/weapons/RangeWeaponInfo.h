#pragma once

#include <cstdint>

#include "weapons/WeaponInfo.h"

namespace bulwark {

// A bow's or crossbow's make: its shooting layer and volley patterns (two parallel
// projectiles, a fan of three directions, a second volley after a delay).
class RangeWeaponInfo : public WeaponInfo {
public:
    bool _doubleArrow = false;
    float _distanceBetweenArrows = 0.5f;
    bool _doubleShoot = false;
    float _secondShootDelay = 0;
    bool _triangleShoot = false;
    float _triangleDegrees = 20;
    int32_t _attackLayer = 0;

    void Reflect(FieldSet& f);

    bool DoubleArrow() const { return _doubleArrow; }
    float DistanceBetweenArrows() const { return _distanceBetweenArrows; }
    bool DoubleShoot() const { return _doubleShoot; }
    float SecondShootDelay() const { return _secondShootDelay; }
    bool TriangleShoot() const { return _triangleShoot; }
    float TriangleDegrees() const { return _triangleDegrees; }
    int32_t AttackLayer() const { return _attackLayer; }
};

}  // namespace bulwark
