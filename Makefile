# Front door: make play, make test, make bench.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

# What the game alone needs (make play); the rest is for the tests, the benchmarks and the checks.
DEPS_PLAY := g++ cmake make pkg-config libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 \
             libopenal-dev libstb-dev fonts-dejavu-core
DEPS_PLAY += fonts-quicksand   # the display face of titles, numbers and buttons
DEPS_PLAY += libcurl4-openssl-dev   # the connectivity check's web request
DEPS_PLAY += zlib1g-dev   # the icon painter's PNG compression
DEPS := $(DEPS_PLAY) libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
DEPS += libbullet-dev   # the physics benchmark's peer, for comparison only
DEPS += valgrind   # counts a frame's instructions for make bench
DEPS += dpkg-dev desktop-file-utils appstream   # the Debian package and the checks of its files
DEPS += clang   # libFuzzer harnesses of fuzz/ (make fuzz)
DEPS += python3   # the layering check of make check
DEPS += clang-format   # the format check of make check (Debian's clang-format 14)
DEPS += xdotool libx11-dev   # the desktop tests' real X11 input and the window's close request

# Left out under ThreadSanitizer: long simulations and picture sweeps whose work is all on the
# main thread and whose threads (ads, store, renderer) shorter tests already start. They would
# cost some eight CPU-minutes there; make soak plays the same ground. Add long ones here.
TSAN_SKIP := AutopilotPassabilityTest|GoldenRunTest|TilePairTest|GroundTest|CoinSupplyTest|TrafficSceneTest|WindowFitTest|MenuScreensTest|FloatChars
TSAN_SKIP := $(TSAN_SKIP)|LowFrameRateTest|KeysAndPadPlayTest
# And the tests of the game's own rules played through whole runs: input, replays, seeds, the
# run's flow, power-ups and boosters, animation, layout and the sound export's synthesis, all on
# the main thread. ThreadSanitizer finds only races, and every such run starts the same threads
# (the store's writer, the ads network, the clip synthesis) as the tests that stay: those of the
# store and its files, the ads and the no-internet check, the sounds, the renderer and the window,
# and two games in one process (HeadlessRun.RunsOneAfterAnother...). Some 4 CPU-minutes.
TSAN_SKIP := $(TSAN_SKIP)|SoundExport\.|Replay\.|ReplayedFaults|PressesInOneFrame|KeysAndPadPlay\.|RunSeeds|ExamplesTest
TSAN_SKIP := $(TSAN_SKIP)|HeadlessRun\.(AScripted|TheSame|Prefs|Clicking|AClick|Each|Escape|While|ADouble)
TSAN_SKIP := $(TSAN_SKIP)|FirstPress|^RunFlowTest|PowerUpsTest|JuiceTest|MenuHeadless|BoostersTest|TextFitTest
TSAN_SKIP := $(TSAN_SKIP)|CharacterAnimationDumpTest|PickupModels|CharacterShopHeadless|MagnetSceneTest|TrackAliasingTest
# Left out under both sanitizers: drives a real window in real time with xdotool, and a sanitizer
# build draws too slowly for its timing (the wide-window drag then never reads as a swipe).
SANITIZER_SKIP := DesktopPlayTest
# Two of the three looks at the exported sounds: the export (the game's code) runs sanitized in
# SoundExport.WritesEveryEffect...; the other two add only the test's own analysis of its files.
SANITIZER_SKIP := $(SANITIZER_SKIP)|SoundExport.(RunTracks|TheSting)
TSAN_SKIP := $(TSAN_SKIP)|$(SANITIZER_SKIP)
# Left out under AddressSanitizer: ten-minute autopilot runs that replay the same code as the one
# run per map that stays (the other seeds, the assist's speed, 30 and 20 fps, the golden figures,
# the coin supply); build/ plays every one of them.
ASAN_SKIP := AutopilotPassabilityTest.TenMinutesWithoutACrash/Scene(Road|Train)Seed[23]|AtSeventyPercent/|AtThirtyFps/|AtTwentyFps/
ASAN_SKIP := $(ASAN_SKIP)|GoldenRunTest|CoinSupplyTest|$(SANITIZER_SKIP)
# And the layout check of each scene's widgets over twenty seconds at four sizes, which reads
# two dozen whole dumps in the test's own code; DrawsARealPictureAtEverySize runs every scene at
# every size sanitized.
ASAN_SKIP := $(ASAN_SKIP)|WindowFitTest.EveryShownWidgetLiesInsideTheWindow

# Seconds each fuzz harness runs in make fuzz; make test runs each for 10.
FUZZ_SECONDS ?= 60

.PHONY: play test check bench deps deps-play build test-unit test-sanitize test-tsan clean format fuzz soak package install-test

deps:
	@bash scripts/install-deps.sh $(DEPS)

deps-play:
	@bash scripts/install-deps.sh $(DEPS_PLAY)

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTRILANE_WERROR=ON -DTRILANE_TESTS=ON -DTRILANE_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# The game only: a tree of its own is set up without the tests and benchmarks (a tree make build
# made already has them, and then only the game is built in it).
play: deps-play
	@test -f $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTRILANE_WERROR=ON -DTRILANE_TESTS=OFF -DTRILANE_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target trilane
	@bash scripts/play.sh $(BUILD)/trilane

# The static checks, run before make test builds anything: includes point down the layers only
# (and the check itself fails on a tree made to break it), and every C++ file is formatted as
# .clang-format says (make format fixes that).
check: deps
	python3 scripts/check_layers.py
	python3 scripts/tests/check_layers_test.py
	clang-format --dry-run --Werror $$(git ls-files '*.h' '*.cpp')

test: check build
	bash scripts/with-display.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	bash scripts/test-install.sh $(BUILD)
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRILANE_WERROR=ON -DTRILANE_SANITIZE=address,undefined
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
	      UBSAN_OPTIONS=print_stacktrace=1 \
	      bash scripts/with-display.sh ctest --test-dir build-asan --output-on-failure -j $(JOBS) -E '$(ASAN_SKIP)'
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DTRILANE_WERROR=ON -DTRILANE_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/sanitizers/tsan.supp" \
	      bash scripts/with-display.sh ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -E '$(TSAN_SKIP)'
	bash scripts/fuzz.sh 10
	$(MAKE) --no-print-directory test-web

# Every benchmark prints its rows (what, the figure, the target, OK or MISSED) as it goes; they are
# gathered in $(BUILD)/bench-rows.txt and printed together at the end, with the load average at the
# start and at the end (the machine's load moves every time-based figure).
bench: export TRILANE_BENCH_ROWS := $(abspath $(BUILD))/bench-rows.txt
bench: export BENCH_ROW := $(abspath $(BUILD))/bench/bench_row
bench: build
	@: > "$$TRILANE_BENCH_ROWS"
	@echo "== load average at the start: $$(cut -d' ' -f1-3 /proc/loadavg) on $$(nproc) cores"
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; ALSOFT_DRIVERS=null bash scripts/with-display.sh $$b --benchmark_min_time=0.2; done
	@echo "== instructions per frame (callgrind)"; for scene in SceneRoad SceneTrain; do \
	    bash scripts/frame-instructions.sh $(BUILD)/trilane $$scene; done
	@echo "== instructions per drawn pixel (callgrind)"; bash scripts/with-display.sh scripts/pixel-instructions.sh $(BUILD)/bench/render_bench
	@echo "== the browser build"; $(MAKE) --no-print-directory bench-web
	@echo "== every row, load average at the end: $$(cut -d' ' -f1-3 /proc/loadavg) on $$(nproc) cores"
	@cat "$$TRILANE_BENCH_ROWS"

# The Debian package, build/trilane_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Installs into a temporary prefix and (as root) installs and removes the package; part of make test.
install-test: build
	bash scripts/test-install.sh $(BUILD)

fuzz: deps
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

# An hour of game time per map and seed under the autopilot; not part of make test.
soak: build
	$(BUILD)/tests/trilane_soak

clean:
	rm -rf build build-asan build-tsan build-fuzz build-web

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

# ---- the browser build: make web, make serve, make test-web (part of make test) ----
# Debian's Emscripten (3.1.6), chromium for the browser tests, node and npm for playwright-core
# (npm only when none is there: a node that brings its own npm conflicts with Debian's).
DEPS_WEB := emscripten chromium nodejs $(if $(shell command -v npm),,npm)
WEB ?= build-web
# Debian's Emscripten finds its node modules only here.
EM_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: web serve test-web bench-web

# build-web/site/: the page's files and only those, ready to copy to any static host (index.html,
# trilane.js + trilane.wasm, the manifest, the service worker, the icons painted by the native
# build's icon tool and the install sheet's screenshots taken by the native game); and
# build-web/trilane-headless.js, the headless runner for node.
web:
	@bash scripts/install-deps.sh $(DEPS) $(DEPS_WEB)
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTRILANE_WERROR=ON -DTRILANE_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target trilane_icons trilane
	bash scripts/web-shots.sh $(BUILD)/trilane $(BUILD)/web-shots
	$(EM_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DTRILANE_WERROR=ON \
	      -DTRILANE_WEB_ICON_DIR=$(abspath $(BUILD))/icons -DTRILANE_WEB_SHOT_DIR=$(abspath $(BUILD))/web-shots
	$(EM_ENV) cmake --build $(WEB) -j $(JOBS)

serve: web
	node scripts/serve-web.js $(WEB)/site 8080

# The browser build's figures (download size, start, frame time); make bench runs it too.
bench-web: web
	cd tests/web && npm ci --no-audit --no-fund
	node bench/web_bench.js $(WEB)

test-web: build web
	cd tests/web && npm ci --no-audit --no-fund
	node tests/web/same_dump_test.js $(BUILD)/trilane $(WEB)/trilane-headless.js
	node tests/web/browser_test.js $(WEB)
