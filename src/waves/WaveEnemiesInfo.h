#pragma once

#include <cstdint>

namespace bulwark {

class EnemyPool;
class FieldSet;

// One row of a wave's table: which pool to draw from, how many, and what each enemy gets.
struct WaveEnemiesInfo {
    class EnemyPool* _enemyPool = nullptr;
    int32_t _amount = 0;
    int32_t _health = 0;
    int32_t _damage = 0;
    int32_t _coinsReward = 0;

    void Reflect(FieldSet& f);
    class EnemyPool* EnemyPool() const { return _enemyPool; }
    int32_t Amount() const { return _amount; }
    int32_t Health() const { return _health; }
    int32_t Damage() const { return _damage; }
    int32_t CoinsReward() const { return _coinsReward; }
};

}  // namespace bulwark
