#pragma once

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Random.h"

namespace qm::test {

// Every test starts from an empty world at time 0 with a fixed seed, and leaves one behind.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Random::InitState(12345);
    }
    void TearDown() override { Engine::Reset(); }
};

}  // namespace qm::test
