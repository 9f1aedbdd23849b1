#include <cstdio>

#include "content/content.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(engine);
    engine.LoadSceneNow("SceneRoad");
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    std::printf("ran %lld frames\n", static_cast<long long>(engine.frameCount()));
    return 0;
}
