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
#include "shell/UI_Localization_UITEXT.h"

namespace qm {

namespace {

constexpr int kPopupDepth = 10;  ///< the quit popup takes touches over the title

GameObject* Ui(const std::string& name, GameObject* parent, Vector3 position = {0.0f, 0.0f, 0.0f}) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = Layer::UI;
    object->transform.localPosition = position;
    return object;
}

Sprite* AddSprite(GameObject* object, const std::string& spriteName, int width, int height) {
    auto* sprite = object->AddComponent<Sprite>();
    sprite->atlas = "UI";
    sprite->spriteName = spriteName;
    sprite->SetDimensions(width, height);
    return sprite;
}

BoxCollider* AddTouchArea(GameObject* object, float width, float height, int depth = 0) {
    auto* area = object->AddComponent<BoxCollider>();
    area->size = {width, height, 1.0f};
    area->depth = depth;
    return area;
}

Label* AddLocalizedLabel(const std::string& name, GameObject* parent, Vector3 position, int index) {
    auto* label = Ui(name, parent, position)->AddComponent<Label>();
    auto* localized = label->gameObject->AddComponent<UI_Localization_UITEXT>();
    localized->lbl_Text = label;
    localized->index = index;
    return label;
}

GameObject* BuildQuitPopup(GameObject* uiRoot) {
    GameObject* popup = Ui("g_GameExitPopup", uiRoot);
    AddTouchArea(popup, UIRoot::kWidth, UIRoot::kHeight, kPopupDepth);
    // The title stays visible but dimmed behind the question.
    AddSprite(popup, "fade_black", static_cast<int>(UIRoot::kWidth), static_cast<int>(UIRoot::kHeight))
        ->color.a = 0.75f;
    AddSprite(Ui("BG", popup), "popup_bg", 600, 380);
    Widgets::Sized(AddLocalizedLabel("Label_Text", popup, {0.0f, 25.0f, 0.0f}, 24), 30.0f, 560.0f);

    GameObject* quit = Ui("GAME_EXIT", popup, {110.0f, -120.0f, 0.0f});
    AddSprite(quit, "btn_yellow", 200, 80);
    AddTouchArea(quit, 200.0f, 80.0f, kPopupDepth + 1);
    Widgets::Sized(AddLocalizedLabel("Label", quit, {0.0f, 0.0f, 0.0f}, 23), 30.0f, 176.0f);
    auto* exit = quit->AddComponent<ButtonManager>();
    exit->_buttonType = ButtonManager::GAME_EXIT;
    exit->g_Window = popup;

    GameObject* cancel = Ui("Button_Cancel", popup, {-110.0f, -120.0f, 0.0f});
    AddSprite(cancel, "btn_gray", 200, 80);
    AddTouchArea(cancel, 200.0f, 80.0f, kPopupDepth + 1);
    Widgets::Sized(AddLocalizedLabel("Label", cancel, {0.0f, 0.0f, 0.0f}, 22), 30.0f, 176.0f);
    cancel->AddComponent<Button>()->onClick.push_back([popup] { popup->SetActive(false); });

    popup->SetActive(false);
    return popup;
}

void BuildIntro() {
    // The controller comes first: on a second visit it removes this scene's game-wide copies before
    // they wake.
    GameObject* uiRoot = Ui("UI Root", nullptr);
    auto* intro = uiRoot->AddComponent<IntroManager>();

    AddSprite(Ui("BG", uiRoot), "title_bg", static_cast<int>(UIRoot::kWidth),
              static_cast<int>(UIRoot::kHeight));
    // The game's two kinds of hero under the title, its four elements between them.
    GameObject* heroes = Ui("TitleHeroes", uiRoot, {0.0f, 170.0f, 0.0f});
    AddSprite(Ui("Hero_Archer", heroes, {-150.0f, 0.0f, 0.0f}), "icon_archer", 200, 200);
    AddSprite(Ui("Hero_Wizard", heroes, {150.0f, 0.0f, 0.0f}), "icon_wizard", 200, 200);
    for (int element = 1; element <= 4; ++element) {
        const float y = 75.0f - 50.0f * static_cast<float>(element - 1);
        AddSprite(Ui("Element_0" + std::to_string(element), heroes, {0.0f, y, 0.0f}),
                  "elements0" + std::to_string(element), 44, 44);
    }

    GameObject* title = Ui("Title", uiRoot, {0.0f, 380.0f, 0.0f});
    Label* titleText =
        Widgets::Sized(AddLocalizedLabel("Label_Title", title, {0.0f, 0.0f, 0.0f}, 71), 46.0f, 680.0f);
    titleText->applyGradient = true;
    titleText->gradientTop = {1.0f, 0.92f, 0.55f, 1.0f};
    titleText->gradientBottom = {0.95f, 0.55f, 0.15f, 1.0f};
    auto* titleTween = title->AddComponent<TweenScale>();
    titleTween->from = {0.0f, 0.0f, 1.0f};
    titleTween->to = {1.0f, 1.0f, 1.0f};
    titleTween->duration = 0.6f;

    FadeManager* fade = BuildFadeManager(uiRoot);

    GameObject* startButton = Ui("g_GameStartButton", uiRoot, {0.0f, -340.0f, 0.0f});
    AddSprite(startButton, "btn_start", 420, 130);
    auto* start = startButton->AddComponent<GameStart>();
    start->_introManager = intro;
    start->_startCollider = AddTouchArea(startButton, 420.0f, 130.0f);
    start->_fadeManager = fade;
    Widgets::Sized(AddLocalizedLabel("Label", startButton, {0.0f, 0.0f, 0.0f}, 33), 48.0f, 390.0f);
    startButton->SetActive(false);
    titleTween->onFinished.push_back([start] { start->TweenComplete(); });

    // Under the start button.
    auto* loadData = Widgets::Sized(Ui("lbl_LoadData", uiRoot, {0.0f, -470.0f, 0.0f})->AddComponent<Label>(),
                                    30.0f, 500.0f);
    loadData->SetText("Loading");
    loadData->gameObject->SetActive(false);

    GameObject* music = Ui("_audioSourceBGM", uiRoot);
    auto* source = music->AddComponent<AudioSource>();
    source->clip = std::make_shared<const AudioClip>(AudioClip{"bgm_title", 64.0f});
    source->loop = true;
    source->playOnAwake = true;

    intro->g_GameStartButton = startButton;
    intro->g_GameExitPopup = BuildQuitPopup(uiRoot);
    intro->lbl_LoadData = loadData;
    intro->_audioSourceBGM = source;

    intro->g_Global = GameObject::Create("Global");
    intro->g_Global->AddComponent<Global>();
    GameWideObjectSet sounds = BuildGameWideObjects();
    intro->g_BGNSOUND = sounds.music;
    intro->g_EFFECTSOUND = sounds.effects;
}

}  // namespace

void RegisterIntroScene() {
    SceneManager::Register("Intro", BuildIntro);
}

}  // namespace qm
