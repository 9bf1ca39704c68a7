/*
 * Lays out the start-up screen in code and registers its builder under the name "Intro".
 * BuildIntro puts IntroManager on the UI root first, then builds the title, start button, quit
 * popup and title music, and hands their pointers to that controller. The title's scale animation
 * drives the next step: when it ends, it calls GameStart on the start button, which begins hidden.
 * The Global object and the game-wide sounds are built last, outside the UI root.
 */
#include "scenes/IntroScene.h"

#include <memory>
#include <string>

#include "battle/ButtonManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "platform/TweenScale.h"
#include "platform/UIRoot.h"
#include "progression/Global.h"
#include "scenes/FadeScreen.h"
#include "scenes/GameWideObjects.h"
#include "scenes/Widgets.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/GameStart.h"
#include "shell/IntroManager.h"

namespace qm {

namespace {

using W = Widgets;

constexpr const char* kAtlas = "UI";

// Returns the popup closed. The two answers work differently: GAME_EXIT goes through a
// ButtonManager that is given its type and this window, while the cancel button only hides the
// popup.
GameObject* BuildQuitPopup(GameObject* uiRoot) {
    // The title stays visible but dimmed behind the question.
    GameObject* popup = W::Backdrop("g_GameExitPopup", uiRoot, W::kQuitPopupDepth, kAtlas);
    W::AddSprite(W::Panel("BG", popup), "popup_bg", 600, 380, kAtlas);
    W::Sized(W::Caption("Label_Title", popup, {0.0f, 144.0f}, 71), 30.0f, 560.0f);  // in the header band
    W::Sized(W::Caption("Label_Text", popup, {0.0f, 25.0f}, 24), 30.0f, 560.0f);

    // The answers are 200 wide and centred at 110 and -110, so they span 10 to 210 and -210 to
    // -10, which leaves a gap of 20 between them inside the 600 wide panel.
    GameObject* quit = W::Panel("GAME_EXIT", popup, {110.0f, -120.0f});
    W::AddSprite(quit, "btn_yellow", 200, 80, kAtlas);
    // One above the backdrop's depth, so that the button gets the touch and not the backdrop
    // behind it.
    W::AddTouchArea(quit, 200.0f, 80.0f, W::kQuitPopupDepth + 1);
    W::Sized(W::Caption("Label", quit, {0.0f, 0.0f}, 23), 30.0f, 176.0f);
    auto* exit = quit->AddComponent<ButtonManager>();
    exit->_buttonType = ButtonManager::GAME_EXIT;
    exit->g_Window = popup;

    GameObject* cancel = W::Panel("Button_Cancel", popup, {-110.0f, -120.0f});
    W::AddSprite(cancel, "btn_gray", 200, 80, kAtlas);
    W::AddTouchArea(cancel, 200.0f, 80.0f, W::kQuitPopupDepth + 1);
    W::Sized(W::Caption("Label", cancel, {0.0f, 0.0f}, 22), 30.0f, 176.0f);
    cancel->AddComponent<Button>()->onClick.push_back([popup] { popup->SetActive(false); });

    popup->SetActive(false);
    return popup;
}

void BuildIntro() {
    // The controller comes first: on a second visit it removes this scene's game-wide copies before
    // they wake.
    GameObject* uiRoot = W::Panel("UI Root", nullptr);
    auto* intro = uiRoot->AddComponent<IntroManager>();

    W::AddSprite(W::Panel("BG", uiRoot), "title_bg", static_cast<int>(UIRoot::kWidth),
                 static_cast<int>(UIRoot::kHeight), kAtlas);
    // The game's two kinds of hero under the title, its four elements between them.
    GameObject* heroes = W::Panel("TitleHeroes", uiRoot, {0.0f, 170.0f});
    W::AddSprite(W::Panel("Hero_Archer", heroes, {-150.0f, 0.0f}), "icon_archer", 200, 200, kAtlas);
    W::AddSprite(W::Panel("Hero_Wizard", heroes, {150.0f, 0.0f}), "icon_wizard", 200, 200, kAtlas);
    for (int element = 1; element <= 4; ++element) {
        // Gives 75, 25, -25 and -75: the column is centred on the heroes' row, and icons 44 high
        // at steps of 50 leave 6 between them.
        const float y = 75.0f - 50.0f * static_cast<float>(element - 1);
        W::AddSprite(W::Panel("Element_0" + std::to_string(element), heroes, {0.0f, y}),
                     "elements0" + std::to_string(element), 44, 44, kAtlas);
    }

    GameObject* title = W::Panel("Title", uiRoot, {0.0f, 380.0f});
    Label* titleText = W::Sized(W::Caption("Label_Title", title, {0.0f, 0.0f}, 71), 46.0f, 680.0f);
    titleText->applyGradient = true;
    titleText->gradientTop = {1.0f, 0.92f, 0.55f, 1.0f};
    titleText->gradientBottom = {0.95f, 0.55f, 0.15f, 1.0f};
    // The title grows from nothing to full size; z stays at 1 because only the flat size changes.
    auto* titleTween = title->AddComponent<TweenScale>();
    titleTween->from = {0.0f, 0.0f, 1.0f};
    titleTween->to = {1.0f, 1.0f, 1.0f};
    titleTween->duration = 0.6f;

    // Built before the start button, because GameStart is given this pointer below.
    FadeManager* fade = BuildFadeManager(uiRoot);

    GameObject* startButton = W::Panel("g_GameStartButton", uiRoot, {0.0f, -340.0f});
    W::AddSprite(startButton, "btn_start", 420, 130, kAtlas);
    auto* start = startButton->AddComponent<GameStart>();
    start->_introManager = intro;
    start->_startCollider = W::AddTouchArea(startButton, 420.0f, 130.0f);
    start->_fadeManager = fade;
    W::Sized(W::Caption("Label", startButton, {0.0f, 0.0f}, 33), 48.0f, 390.0f);
    startButton->SetActive(false);
    // The tween sits on the title and not on the hidden button, so it can run and report its end
    // while the button is still inactive.
    titleTween->onFinished.push_back([start] { start->TweenComplete(); });

    // Under the start button.
    auto* loadData = W::Sized(W::Text("lbl_LoadData", uiRoot, {0.0f, -470.0f}, "Loading"), 30.0f, 500.0f);
    loadData->gameObject->SetActive(false);

    GameObject* music = W::Panel("_audioSourceBGM", uiRoot);
    // The title track has a source of its own in this scene, apart from the BGM_Sound object that
    // holds the lobby and battle tracks. No play call is needed, as playOnAwake starts it when the
    // scene wakes.
    auto* source = music->AddComponent<AudioSource>();
    source->clip = std::make_shared<const AudioClip>(AudioClip{"bgm_title", 64.0f});
    source->loop = true;
    source->playOnAwake = true;

    // These fields can be filled this late because the scene's objects wake only after the build,
    // so the controller finds them set.
    intro->g_GameStartButton = startButton;
    intro->g_GameExitPopup = BuildQuitPopup(uiRoot);
    intro->lbl_LoadData = loadData;
    intro->_audioSourceBGM = source;

    intro->g_Global = GameObject::Create("Global");
    intro->g_Global->AddComponent<Global>();
    // This runs inside the scene's build, so the call leaves the waking to the scene. The
    // controller needs the pointers to this visit's own copies to be able to remove them.
    GameWideObjectSet sounds = BuildGameWideObjects();
    intro->g_BGNSOUND = sounds.music;
    intro->g_EFFECTSOUND = sounds.effects;
}

}  // namespace

// Hands over the builder and builds nothing itself, so it has to run before the scene is asked for
// by name.
void RegisterIntroScene() {
    SceneManager::Register("Intro", BuildIntro);
}

}  // namespace qm
