# The two everyday commands: `make test` and `make run`.
BUILD_DIR ?= build
SAN_DIR ?= build-san
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
WEB_DIR ?= build-web
RELEASE_DIR ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps web-deps build test run bench release sanitize fuzz web web-test format format-check clean

deps:
	@scripts/setup-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: build
	$(BUILD_DIR)/quellmark play

bench: build
	$(BUILD_DIR)/quellmark_bench

# The desktop release: `quellmark` built with a profile of simulated battles (scripts/pgo-train.sh,
# seeds apart from the fixed battles') and optimised across the program at link time, in RELEASE_DIR.
# Its battles are checked against the fixed digests before it counts as built.
release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DQM_PGO=generate -DQM_LTO=OFF -DQM_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target quellmark
	find $(RELEASE_DIR) -name '*.gcda' -delete
	scripts/pgo-train.sh $(RELEASE_DIR)/quellmark
	cmake -S . -B $(RELEASE_DIR) -DQM_PGO=use -DQM_LTO=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target quellmark
	scripts/battle-digests.sh check $(RELEASE_DIR)/quellmark

sanitize: deps
	cmake -S . -B $(SAN_DIR) -G Ninja -DQM_SANITIZE=ON -DQM_WERROR=ON -DQM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_DIR) -j $(JOBS)
	# The pictures are drawn with SDL's software renderer here, with no OpenGL behind the window
	# either: the system's OpenGL driver keeps allocations of its own to the end, which the leak check
	# would count as ours.
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
	  ctest --test-dir $(SAN_DIR) --output-on-failure -j $(JOBS)

# Each parser of stored or imported text under clang's libFuzzer with ASan and UBSan, for
# FUZZ_SECONDS each, from the seeds in fuzz/corpus/. What a run finds stays in FUZZ_DIR.
FUZZ_TARGETS = penta_text equip_text record_import drive_script replay_file

fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DQM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@set -e; for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target; \
	  echo "fuzz: $$target for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=30 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_DIR)/$$target- $(FUZZ_DIR)/corpus/$$target fuzz/corpus/$$target; \
	done

# The page: the same game compiled to WebAssembly with Debian's emscripten, whose linker needs
# node's acorn from Debian.
web-deps:
	@scripts/setup-deps.sh web

$(WEB_DIR)/build.ninja: | web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

web: web-deps $(WEB_DIR)/build.ninja
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR) -j $(JOBS)

# The WebAssembly simulator against the desktop one, then the page in headless Chromium.
web-test: web build
	cd tests/web && npm ci --no-audit --no-fund
	cd tests/web && QM_NATIVE_BIN=$(abspath $(BUILD_DIR))/quellmark QM_WEB_SIM=$(abspath $(WEB_DIR))/quellmark_sim.js \
	  QM_SITE=$(abspath $(WEB_DIR))/site-test QM_SHIPPED_SITE=$(abspath $(WEB_DIR))/site QM_PAGE_SHOTS=$(abspath $(WEB_DIR))/page-shots node --test

# The code follows .clang-format; CI checks it.
FORMAT_FILES = $(shell find src tests bench app fuzz -name '*.cpp' -o -name '*.h')

format: deps
	clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES) && echo "format: ok"

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(FUZZ_DIR)
