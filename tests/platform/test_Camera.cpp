/*
 * Checks the conversions of an orthographic camera between world, screen and ray, and which camera
 * Camera::main names. The fixture sets up a top-down view on a 720 by 1280 screen, so expected
 * values can be worked out by hand. A screen point's z is its depth in front of the camera, and
 * this is what lets a point be converted back to the world.
 */
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;

// The default tolerance leaves room for float rounding in the rotation and the divisions.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public EngineFixture {
protected:
    // The battle's view: 20 above (2, 0, 3), looking straight down, +z up the screen, 16 units tall.
    Camera* camera = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform.SetPosition({2.0f, 20.0f, 3.0f});
        object->transform.SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));
        camera = object->AddComponent<Camera>();
        camera->orthographicSize = 8.0f;
    }
};

TEST_F(CameraTest, TopDownViewMapsTheGroundOntoTheScreen) {
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Half the view is 8 units tall and 8 * 720 / 1280 = 4.5 wide.
    const Case cases[] = {{{2.0f, 0.0f, 3.0f}, {360.0f, 640.0f, 20.0f}},
                          {{2.0f, 1.5f, 3.0f}, {360.0f, 640.0f, 18.5f}},
                          {{6.5f, 0.0f, 11.0f}, {720.0f, 1280.0f, 20.0f}},
                          {{-2.5f, 0.0f, -5.0f}, {0.0f, 0.0f, 20.0f}},
                          {{4.25f, 0.0f, 1.0f}, {540.0f, 480.0f, 20.0f}}};
    // 16 units over 1280 pixels make 80 pixels a unit. The point (4.25, 0, 1) lies 2.25 right of
    // and 2 below the centre, so it maps to 360 + 180 = 540 and 640 - 160 = 480. A point raised by
    // 1.5 only loses depth: 20 - 1.5 = 18.5.
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, RoundTripsGiveThePointBack) {
    // A tilted camera too: nothing in the conversions may assume the top-down view.
    for (Quaternion rotation : {Math::Euler(90.0f, 0.0f, 0.0f), Math::Euler(60.0f, 30.0f, 10.0f)}) {
        camera->transform().SetRotation(rotation);
        for (Vector3 world :
             {Vector3{0.0f, 0.0f, 0.0f}, Vector3{-3.3f, 1.2f, 7.9f}, Vector3{5.0f, -2.0f, -4.0f}}) {
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
        }
    }
}

TEST_F(CameraTest, RayThroughTheScreenCentreMeetsWhatLiesBelowTheCamera) {
    GameObject* cell = GameObject::Create("cell");
    cell->transform.SetPosition({2.0f, 0.0f, 3.0f});
    cell->AddComponent<BoxCollider>();
    // This box stays at the origin, off the ray's path, so a single hit shows that the ray is
    // really aimed.
    GameObject::Create("elsewhere")->AddComponent<BoxCollider>();

    Ray ray = camera->ScreenPointToRay({360.0f, 640.0f, 0.0f});
    // The ray starts on the near plane, not at the camera itself, so distances along it are
    // shorter by nearClipPlane. The 19.7 used further down to reach the ground from height 20
    // relies on that plane being 0.3 away.
    ExpectNear(ray.origin, {2.0f, 20.0f - camera->nearClipPlane, 3.0f});
    ExpectNear(ray.direction, {0.0f, -1.0f, 0.0f}, 1e-6f);
    std::vector<RaycastHit> hits = Physics::RaycastAll(ray, 100.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, cell);
    // The ray meets the box's top face, half a unit above its centre.
    ExpectNear(hits[0].point, {2.0f, 0.5f, 3.0f});

    // Off-centre: the ray is parallel, shifted to the point's place on the ground.
    ExpectNear(camera->ScreenPointToRay(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f})).GetPoint(19.7f),
               {0.0f, 0.0f, 0.0f});
}

TEST_F(CameraTest, MainIsTheFirstTaggedCameraAndClearsWhenItGoes) {
    EXPECT_EQ(Camera::main, camera);
    GameObject::Create("untagged")->AddComponent<Camera>();
    GameObject* second = GameObject::Create("second");
    second->SetTag("MainCamera");
    second->AddComponent<Camera>();
    // Neither an untagged camera nor a later tagged one takes the place of the first.
    EXPECT_EQ(Camera::main, camera);

    GameObject::Destroy(camera->gameObject);
    // The step lets the destruction take effect before main is read. The second tagged camera
    // still exists, yet main becomes null and does not pass to it.
    Engine::Step();
    EXPECT_EQ(Camera::main, nullptr);
}

}  // namespace
}  // namespace qm
