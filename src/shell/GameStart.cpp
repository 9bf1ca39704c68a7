/*
 * Takes the title to the lobby on a press, through the fade manager; when the title's tween ends,
 * saved data is loaded only if the login index is not 0.
 */
#include "shell/GameStart.h"

#include "platform/Collider.h"
#include "shell/FadeManager.h"
#include "shell/IntroManager.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void GameStart::OnClick() {
    SetClick();
}

void GameStart::SetClick() {
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    if (_startCollider != nullptr) _startCollider->enabled = false;
    if (_fadeManager != nullptr) _fadeManager->ShowFade("Lobby");
}

void GameStart::TweenComplete() {
    if (IntroManager::LOGIN_INDEX() != 0 && _introManager != nullptr) _introManager->LoadSaveData();
}

}  // namespace qm
