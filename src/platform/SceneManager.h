#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qm {

// An asynchronous scene load. Progress climbs to 0.9 and waits there until activation is allowed;
// the new scene then replaces the old one at the end of that frame.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
};

// Scenes by name. Each scene is built by a registered builder (src/scenes/); changing scenes
// destroys every object not kept with DontDestroyOnLoad.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);

    // Changes scene at the end of the current frame.
    static void LoadScene(const std::string& name);
    // Starts an asynchronous load; null (and an error in the log) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds a scene right now; for start-up and tests, outside any frame.
    static void LoadSceneImmediate(const std::string& name);

    static const std::string& ActiveSceneName() { return active_; }

    static inline float progressPerFrame = 0.1f;  ///< how fast a load advances, in progress a frame
    // Hears each scene's name just before its builder runs, with the old scene gone (the replay
    // recorder, which captures the game as a battle finds it). It only listens.
    static inline void (*onBuild)(const std::string& name) = nullptr;

    // The engine's end-of-frame step.
    static void ProcessPendingLoad();
    // Forgets pending loads and the active scene name; the registry stays.
    static void Reset();

private:
    static void Activate(const std::string& name);

    static inline std::map<std::string, Builder> builders_;
    static inline std::string active_;
    static inline std::string pendingSync_;
    static inline std::shared_ptr<AsyncOperation> loading_;
};

}  // namespace qm
