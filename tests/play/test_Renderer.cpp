#include "play/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "battle/UIDeckInfo.h"
#include "battle/UIDeckManager.h"
#include "effects/Arrow_Auto.h"
#include "effects/BulletChain.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/TextInput.h"
#include "platform/UIRoot.h"
#include "progression/CommonInfo.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "sim/Policy.h"
#include "support/BattleSceneFixture.h"
#include "support/EngineFixture.h"
#include "support/LobbyFixture.h"
#include "support/Picture.h"

namespace qm::play {
namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 720;

// The pictures of the latest run stay in the build tree, so a person can look at them.
std::string RenderPath(const std::string& name) {
    std::filesystem::create_directories("renders");
    return "renders/" + name + ".png";
}

using test::Picture;

// The pixel of the picture where the centre of an object's touch area is drawn.
SDL_Point PixelOf(const Renderer& renderer, const GameObject* object) {
    std::optional<Vector2> screen = Input::ScreenPointOf(object);
    if (!screen) return {-1, -1};
    // PixelToScreen is linear, so two of its points give its inverse.
    Vector2 origin = renderer.PixelToScreen(0.0f, 0.0f);
    Vector2 corner = renderer.PixelToScreen(1.0f, 1.0f);
    return {static_cast<int>((screen->x - origin.x) / (corner.x - origin.x)),
            static_cast<int>((screen->y - origin.y) / (corner.y - origin.y))};
}

// The pixel where a point of the virtual screen is drawn.
SDL_Point PixelOf(const Renderer& renderer, Vector3 screen) {
    Vector2 origin = renderer.PixelToScreen(0.0f, 0.0f);
    Vector2 corner = renderer.PixelToScreen(1.0f, 1.0f);
    return {static_cast<int>((screen.x - origin.x) / (corner.x - origin.x)),
            static_cast<int>((screen.y - origin.y) / (corner.y - origin.y))};
}

// The pixel where a point of the UI (origin at the screen's centre, y up) is drawn.
SDL_Point PixelOfUi(const Renderer& renderer, Vector2 ui) {
    const Vector2 screen = UIRoot::UIToScreen(ui);
    return PixelOf(renderer, Vector3{screen.x, screen.y, 0.0f});
}

class LobbyRenderTest : public test::LobbyFixture {};

TEST_F(LobbyRenderTest, TheLobbyShowsItsButtonsAndTexts) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    renderer.Draw();
    const std::string path = RenderPath("lobby");
    ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();

    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), kWidth);
    EXPECT_EQ(picture.height(), kHeight);
    const draw::Rgb background = picture.At(2, kHeight / 2);
    for (const char* name : {"TabButton_01", "TabButton_03", "g_NickInputButton"}) {
        GameObject* button = Named(name);
        ASSERT_NE(button, nullptr) << name;
        SDL_Point p = PixelOf(renderer, button);
        ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << name;
        EXPECT_FALSE(picture.At(p.x, p.y) == background) << name << " is not drawn";
    }
    // Some text is drawn: near-white pixels from the labels.
    EXPECT_GT(picture.Light(), 200);
}

// A button held down is drawn pressed, smaller and darker, with its text, from the frame the finger
// lands; a finger that slides off and lets go leaves it as it was, and nothing else changed meanwhile.
TEST_F(LobbyRenderTest, AHeldButtonIsDrawnPressedUntilLetGo) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    auto draw = [&renderer](const std::string& name) {
        renderer.Draw();
        const std::string path = RenderPath(name);
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        return std::make_unique<Picture>(path);
    };
    GameObject* button = Named("Button_TeamPlay");
    ASSERT_NE(button, nullptr);
    Engine::Step();
    std::unique_ptr<Picture> before = draw("button_up");
    ASSERT_TRUE(Input::PressObject(button));
    Engine::Step();
    std::unique_ptr<Picture> held = draw("button_held");
    const SDL_Point c = PixelOf(renderer, button);
    const SDL_Rect around{c.x - 60, c.y - 30, 120, 60};
    EXPECT_GT(held->Differences(*before, around), 1000);
    auto luminance = [&](const Picture& p) {
        long sum = 0;
        for (int y = around.y; y < around.y + around.h; ++y)
            for (int x = around.x; x < around.x + around.w; ++x)
                sum += p.At(x, y).r + p.At(x, y).g + p.At(x, y).b;
        return sum;
    };
    EXPECT_LT(luminance(*held), luminance(*before)) << "darker";
    EXPECT_EQ(held->Differences(*before, 0, around.y - 40), 0) << "nothing above it changes";

    const Vector2 away{20.0f, 20.0f};
    Input::PointerMove(away);
    Input::PointerUp(away);
    Engine::Step();
    EXPECT_EQ(draw("button_let_go")->Differences(*before, around), 0);
}

// The type scale's floor: no text a player must read is drawn below 22 units (12 pixels in the
// 405 x 720 window) on any of the lobby's tabs, as the window's own font measures it.
TEST_F(LobbyRenderTest, NoTextOfTheLobbyIsBelowTheSmallestSize) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    const float pixel = 720.0f / kWidth;  // a font size rounds to whole pixels
    for (int tab : {1, 2, 3, 4, 5}) {
        Tap("TabButton_0" + std::to_string(tab));
        Engine::RunSeconds(1.0f);
        renderer.Draw();
        const draw::DrawList& list = renderer.list();
        for (const draw::Item& item : list.items) {
            if (item.kind != draw::Kind::kText) continue;
            EXPECT_GE(item.radius, 22.0f - pixel) << "tab " << tab << ": " << list.TextOf(item);
        }
    }
}

// The back key's question is drawn over whatever window is open: its panel looks the same over the
// lobby's tabs as over any of the lobby's windows.
TEST_F(LobbyRenderTest, TheQuitPopupIsDrawnOverTheOpenWindow) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    auto quitPicture = [&renderer](const std::string& name) {
        Input::BackKey();
        Engine::Step();
        renderer.Draw();
        const std::string path = RenderPath(name);
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        return std::make_unique<Picture>(path);
    };
    std::unique_ptr<Picture> alone = quitPicture("quit_alone");
    GameObject* popup = Named("Popup_Quit");
    ASSERT_TRUE(popup->activeSelf());
    const SDL_Point centre = PixelOf(renderer, popup->FindChild("BG"));
    const SDL_Rect panel{centre.x - 150, centre.y - 90, 300, 180};  // inside its 600 x 380 units
    Tap(popup->FindChild("Button_Cancel"));

    struct Case {
        const char* opens;
        const char* window;
    };
    for (Case c :
         {Case{"Button_LevelReward", "Window_LevelReward"}, Case{"g_NickInputButton", "Window_NickName"}}) {
        SCOPED_TRACE(c.window);
        Tap(c.opens);
        GameObject* window = Named(c.window);
        ASSERT_TRUE(window->activeSelf());
        std::unique_ptr<Picture> over = quitPicture(std::string("quit_over_") + c.window);
        EXPECT_EQ(over->Differences(*alone, panel), 0);
        Tap(popup->FindChild("Button_Cancel"));
        EXPECT_FALSE(popup->activeSelf());
        window->SetActive(false);
    }
}

// The nickname field draws what the player typed as typed, brackets and all, with a text cursor
// after it that blinks.
TEST_F(LobbyRenderTest, TheNicknameFieldShowsTheTypedTextAndABlinkingCursor) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    Tap("g_NickInputButton");
    GameObject* field = Named("Input_NickName");
    auto* input = field->GetComponent<TextInput>();
    auto picture = [&renderer](const std::string& name) {
        renderer.Draw();
        const std::string path = RenderPath(name);
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        return std::make_unique<Picture>(path);
    };
    auto reddish = [](const Picture& p, SDL_Rect area) {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                draw::Rgb c = p.At(x, y);
                n += c.r > 150 && c.g < 90 && c.b < 90 ? 1 : 0;
            }
        return n;
    };

    // Empty, the cursor blinks in the middle of the field.
    std::unique_ptr<Picture> cursorOn = picture("nickname_cursor_on");
    const SDL_Point centre = PixelOf(renderer, field);
    const SDL_Rect area{centre.x - 120, centre.y - 24, 240, 48};  // inside its 440 x 90 units
    Engine::RunSeconds(0.6f);
    std::unique_ptr<Picture> cursorOff = picture("nickname_cursor_off");
    EXPECT_GT(cursorOn->Differences(*cursorOff, area), 10) << "a cursor is drawn, then not";
    Engine::RunSeconds(0.5f);
    EXPECT_EQ(picture("nickname_cursor_back")->Differences(*cursorOn, area), 0);

    // Typed, the cursor stands after the text; a colour mark is only more letters.
    input->SetValue("Red");
    std::unique_ptr<Picture> plain = picture("nickname_typed");
    Engine::RunSeconds(0.6f);
    std::unique_ptr<Picture> plainOff = picture("nickname_typed_cursor_off");
    const SDL_Rect rightOfCentre{centre.x + 4, area.y, area.w / 2, area.h};
    const int cursorPixels = plain->Differences(*plainOff, area);
    EXPECT_GT(cursorPixels, 10);
    EXPECT_EQ(plain->Differences(*plainOff, rightOfCentre), cursorPixels) << "the cursor is after the text";

    input->SetValue("[FF0000]Red");
    std::unique_ptr<Picture> marked = picture("nickname_typed_mark");
    EXPECT_EQ(reddish(*marked, area), 0) << "the mark is not a colour";
    EXPECT_GT(marked->Differences(*cursorOff, area), 2 * plain->Differences(*cursorOff, area))
        << "the mark is drawn as letters";
}

// The level rewards' title and column heads have the header band to themselves: the rows start
// below the band and its rule.
TEST_F(LobbyRenderTest, TheLevelRewardRowsStartBelowTheHeaderBand) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    Tap("Button_LevelReward");
    GameObject* window = Named("Window_LevelReward");
    ASSERT_TRUE(window->activeSelf());
    auto picture = [&renderer](const std::string& name) {
        renderer.Draw();
        const std::string path = RenderPath(name);
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        return std::make_unique<Picture>(path);
    };
    std::unique_ptr<Picture> withRows = picture("level_reward");
    for (GameObject* child : window->children())
        if (child->name.rfind("Row_", 0) == 0) child->SetActive(false);
    std::unique_ptr<Picture> withoutRows = picture("level_reward_header");
    // The window is 1010 units tall around its centre; its band and rule end 190 units below its top.
    const SDL_Point top = PixelOfUi(renderer, {0.0f, 505.0f});
    const SDL_Point rule = PixelOfUi(renderer, {0.0f, 315.0f});
    EXPECT_EQ(withRows->Differences(*withoutRows, top.y, rule.y), 0);
    EXPECT_GT(withRows->Differences(*withoutRows, rule.y, kHeight), 1000) << "the rows are drawn";
}

// White letters on the yellow answer buttons read against their face: at least 3 to 1, the
// contrast asked of large text.
TEST_F(LobbyRenderTest, TheYellowConfirmButtonLetsItsWhiteTextBeRead) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    Tap("g_NickInputButton");
    renderer.Draw();
    const std::string path = RenderPath("confirm_button");
    ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();
    Picture picture(path);
    GameObject* confirm = Named("Window_NickName")->FindChild("Button_Confirm");
    const SDL_Point centre = PixelOf(renderer, confirm);
    // Left of the caption, at the height of its letters.
    const draw::Rgb face = picture.At(centre.x - 45, centre.y);
    auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(face.r) + 0.7152 * linear(face.g) + 0.0722 * linear(face.b);
    EXPECT_GE(1.05 / (luminance + 0.05), 3.0) << int(face.r) << "," << int(face.g) << "," << int(face.b);
}

// The duel's key count shows a key beside it.
TEST_F(LobbyRenderTest, TheDuelsKeyCountHasAKeyIcon) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    Tap("GotoGameMode_PVP");
    Engine::RunSeconds(1.0f);
    ASSERT_TRUE(Named("Button_PvpPlay")->activeInHierarchy());
    renderer.Draw();
    const std::string path = RenderPath("duel_key_count");
    ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();
    Picture picture(path);
    // Between the play button's right edge and the count.
    const SDL_Point from = PixelOfUi(renderer, {184.0f, -132.0f});
    const SDL_Point to = PixelOfUi(renderer, {218.0f, -168.0f});
    const draw::Rgb background = picture.At(from.x, from.y - 12);
    int drawn = 0;
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x) drawn += picture.At(x, y) == background ? 0 : 1;
    EXPECT_GT(drawn, 40);
}

class BattleRenderTest : public test::BattleSceneFixture {};

TEST_F(BattleRenderTest, ARunningBattleShowsCellsUnitsAndEnemies) {
    LoadBattle("Game_Team");
    auto player = sim::Policy::Make("greedy");
    for (int frame = 0; frame < 45 * 8; ++frame) {
        player->Act();
        Engine::Step();
    }
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    renderer.Draw();
    const std::string path = RenderPath("battle_team");
    ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();

    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    EXPECT_GT(picture.Count(draw::kFloorColor), 500) << "board cells";
    EXPECT_GT(picture.Count(draw::kEnemyColor), 100) << "enemies";
    int unitPixels = 0;
    for (int element = 0; element < 4; ++element) unitPixels += picture.Count(draw::ElementColor(element));
    EXPECT_GT(unitPixels, 100) << "units";
    // Numbers and labels keep to the type scale's floor (22 units, within a pixel) in battle too.
    for (const draw::Item& item : renderer.list().items) {
        if (item.kind != draw::Kind::kText) continue;
        EXPECT_GE(item.radius, 22.0f - 720.0f / kWidth) << renderer.list().TextOf(item);
    }
}

// A price the player cannot pay shows the gold label again without changing it: its appear
// animation must be what the player sees, for a few frames and then no more.
TEST_F(BattleRenderTest, APriceThatCannotBePaidMakesTheGoldLabelPop) {
    struct Case {
        const char* press;
        GameObject* (*button)();
    };
    const Case cases[] = {
        {"summon", [] { return UIDeckManager::_incetance->_uiDeckInfo[0]->gameObject; }},
        {"gold upgrade", [] { return GameObject::Find("GOLD_UPGRADE"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        Engine::Reset();
        ClearBattleState();
        RegisterGameScenes();
        LoadBattle("Game_Team");
        Engine::RunSeconds(3.0f);  // the opening lets go of the board
        CommonInfo::_incetance->SetGold(-GameManager::GameGold);
        Engine::RunSeconds(1.0f);  // the spending's own pop is over; nothing is on the board to earn more

        Renderer renderer(kWidth, kHeight);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        auto draw = [&renderer](const std::string& name) {
            renderer.Draw();
            const std::string path = RenderPath(name);
            EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
            return std::make_unique<Picture>(path);
        };
        std::unique_ptr<Picture> before = draw("gold_before");
        GameObject* gold = GameObject::Find("lbl_myGold");
        ASSERT_NE(gold, nullptr);
        const SDL_Point centre = PixelOf(renderer, gold);
        const SDL_Rect around{centre.x - 50, centre.y - 22, 100, 44};

        GameObject* button = c.button();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Input::ClickObject(button));
        std::vector<std::unique_ptr<Picture>> after;
        for (int frame = 0; frame < 6; ++frame) {
            Engine::Step();
            after.push_back(draw("gold_flash_" + std::to_string(frame)));
        }
        EXPECT_EQ(GameManager::GameGold, 0) << "nothing was bought";
        for (size_t frame = 0; frame < after.size(); frame += 2)
            EXPECT_GT(after[frame]->Differences(*before, around), 20) << "frame " << frame;
        EXPECT_GT(after.front()->Differences(*after.back(), around), 20) << "it moves, not only changes once";
        Engine::RunSeconds(1.0f);
        EXPECT_EQ(draw("gold_settled")->Differences(*before, around), 0) << "and then it is as before";
    }
}

// A shot or chain is drawn only while it flies: one standing still on the screen for more than a
// second is one the player sees hang in mid-air.
TEST_F(BattleRenderTest, NoShotPictureStaysStillForMoreThanASecond) {
    for (const char* scene : {"Game_Team", "Game_Pvp"}) {
        SCOPED_TRACE(scene);
        Engine::Reset();
        ClearBattleState();
        RegisterGameScenes();
        LoadBattle(scene);
        Renderer renderer(kWidth, kHeight);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        auto player = sim::Policy::Make("greedy");
        struct Seen {
            SDL_Point pixel;
            int since;  ///< the frame it was first drawn at this pixel
        };
        std::map<const GameObject*, Seen> shots;
        constexpr int kSample = 9;  // five pictures a second
        int longest = 0;
        std::string stuck;
        for (int frame = 0; frame < 45 * 60 && (GameManager::m_bGamePlay || frame < 45 * 3); ++frame) {
            player->Act();
            Engine::Step();
            if (frame % kSample != 0) continue;
            renderer.Draw();
            std::map<const GameObject*, Seen> now;
            for (GameObject* object : Engine::Objects()) {
                auto* model = object->GetComponent<MeshRenderer>();
                if (!object->activeInHierarchy() || model == nullptr || !model->enabled) continue;
                if (object->GetComponent<Arrow_Auto>() == nullptr &&
                    object->GetComponent<BulletChain>() == nullptr)
                    continue;
                Vector3 at = Camera::main->WorldToScreenPoint(object->transform.position());
                SDL_Point pixel = PixelOf(renderer, at);
                auto before = shots.find(object);
                Seen seen{pixel, frame};
                if (before != shots.end() && before->second.pixel.x == pixel.x &&
                    before->second.pixel.y == pixel.y)
                    seen.since = before->second.since;
                now[object] = seen;
                if (frame - seen.since > longest) {
                    longest = frame - seen.since;
                    stuck = object->name;
                    // The picture a person can look at when this fails.
                    if (longest > 45) renderer.SavePng(RenderPath("shot_standing_still"));
                }
            }
            shots = std::move(now);
        }
        EXPECT_LE(longest, 45) << stuck << " stood still for " << longest << " frames";
    }
}

// Drawing follows the touch order, so whatever takes a touch is also what the player sees there.
class UiDrawingTest : public test::EngineFixture {
protected:
    struct Window {
        int areaDepth = -1;  ///< a touch area on the window itself; -1 for none
        int childAreaDepth = -1;
        bool childShown = true;
        int spriteDepth = 0;
    };

    // A full-screen window with a panel of its own colour, under a common UI root.
    void MakeWindow(const std::string& name, const Window& w, Color tint) {
        if (root_ == nullptr) {
            root_ = GameObject::Create("UI Root");
            root_->layer = Layer::UI;
        }
        GameObject* window = GameObject::Create(name, root_);
        window->layer = Layer::UI;
        auto* sprite = window->AddComponent<Sprite>();
        sprite->spriteName = "test_panel";
        sprite->SetDimensions(600, 600);
        sprite->color = tint;
        sprite->depth = w.spriteDepth;
        if (w.areaDepth >= 0) window->AddComponent<BoxCollider>()->depth = w.areaDepth;
        if (w.childAreaDepth >= 0) {
            GameObject* button = GameObject::Create("Button", window);
            button->layer = Layer::UI;
            button->AddComponent<BoxCollider>()->depth = w.childAreaDepth;
            button->SetActive(w.childShown);
        }
    }

    draw::Rgb Centre(const std::string& name) {
        Renderer renderer(kWidth, kHeight);
        EXPECT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        const std::string path = RenderPath(name);
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        Picture picture(path);
        return picture.At(kWidth / 2, kHeight / 2);
    }

    GameObject* root_ = nullptr;
};

TEST_F(UiDrawingTest, TheWindowThatTakesTheTouchIsDrawnOnTop) {
    struct Case {
        const char* what;
        Window first;   ///< made first
        Window second;  ///< made later
        bool firstOnTop;
    };
    const Case cases[] = {
        {"equal depths keep creation order", {}, {}, false},
        {"a touch area of higher depth", {.areaDepth = 10}, {}, true},
        {"a deeper button inside the window", {.areaDepth = 0, .childAreaDepth = 10}, {}, true},
        {"a hidden deeper button counts for nothing", {.childAreaDepth = 10, .childShown = false}, {}, false},
        {"a widget's own drawing depth", {.spriteDepth = 90}, {.areaDepth = 10}, true},
    };
    const Color red{1.0f, 0.2f, 0.2f, 1.0f};
    const Color blue{0.2f, 0.2f, 1.0f, 1.0f};
    MakeWindow("Alone", {}, red);
    const draw::Rgb redPanel = Centre("order_red");
    Engine::Reset();
    root_ = nullptr;
    MakeWindow("Alone", {}, blue);
    const draw::Rgb bluePanel = Centre("order_blue");
    ASSERT_FALSE(redPanel == bluePanel);
    for (const Case& c : cases) {
        Engine::Reset();
        root_ = nullptr;
        MakeWindow("First", c.first, red);
        MakeWindow("Second", c.second, blue);
        EXPECT_TRUE(Centre("order") == (c.firstOnTop ? redPanel : bluePanel)) << c.what;
    }
}

// A text given a room is drawn smaller rather than past its button's edges.
TEST_F(UiDrawingTest, ALabelWithARoomIsShrunkIntoIt) {
    struct Case {
        int maxWidth;
        bool fitsInRoom;
    };
    constexpr int kRoom = 200;  // units, about 112 pixels at this size
    for (Case c : {Case{0, false}, Case{kRoom, true}}) {
        Engine::Reset();
        GameObject* root = GameObject::Create("UI Root");
        root->layer = Layer::UI;
        GameObject* object = GameObject::Create("Label", root);
        object->layer = Layer::UI;
        auto* label = object->AddComponent<Label>();
        label->SetText("4,290 Gem(s) and a great deal more");
        label->maxWidth = c.maxWidth;
        Renderer renderer(kWidth, kHeight);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        const std::string path = RenderPath("label_room");
        ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();
        Picture picture(path);
        int left = kWidth, right = -1;
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                draw::Rgb p = picture.At(x, y);
                if (p.r > 128 && p.g > 128 && p.b > 128) left = std::min(left, x), right = std::max(right, x);
            }
        }
        ASSERT_GE(right, left) << "the text is drawn";
        const int roomPixels = kRoom * kWidth / static_cast<int>(UIRoot::kWidth);
        EXPECT_EQ(right - left + 1 <= roomPixels, c.fitsInRoom) << c.maxWidth;
    }
}

TEST(RendererLayoutTest, AWideTargetKeepsTheScreenShapeWithBarsAtTheSides) {
    struct Case {
        int width, height;
        float left;  ///< the first pixel column of the virtual screen
    };
    for (Case c : {Case{405, 720, 0.0f}, Case{1280, 720, (1280.0f - 405.0f) / 2.0f}, Case{720, 1280, 0.0f}}) {
        Renderer renderer(c.width, c.height);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        Vector2 topLeft = renderer.PixelToScreen(c.left, 0.0f);
        Vector2 bottomRight =
            renderer.PixelToScreen(static_cast<float>(c.width) - c.left, static_cast<float>(c.height));
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f) << c.width;
        EXPECT_NEAR(topLeft.y, UIRoot::kHeight, 1e-3f) << c.width;
        EXPECT_NEAR(bottomRight.x, UIRoot::kWidth, 1e-3f) << c.width;
        EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f) << c.width;
    }
}

}  // namespace
}  // namespace qm::play
