#pragma once

#include <gtest/gtest.h>

#include "platform/AdsClient.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/HostActivity.h"
#include "platform/PurchaseClient.h"
#include "platform/Random.h"
#include "platform/VideoNetwork.h"

namespace qm::test {

// Every test starts from an empty world at time 0 with a fixed seed, and leaves one behind.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ResetServices();
        Random::InitState(12345);
    }
    void TearDown() override {
        Engine::Reset();
        ResetServices();
    }

    // Fresh scripted platform services; after the world is gone, so nothing still listens to the old ones.
    static void ResetServices() {
        GameServices::Reset();
        Device::Reset();
        AdsClient::Reset();
        VideoNetwork::Reset();
        PurchaseClient::Reset();
        HostActivity::Reset();
    }
};

}  // namespace qm::test
