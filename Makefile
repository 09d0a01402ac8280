# The commands of the README. The developers' build lives in build/; `make test` builds trees of
# its own beside it: build-asan-clang/ for the sanitizers, build-release-gcc/ and
# build-release-clang/.
BUILD ?= build
ASAN_BUILD ?= build-asan-clang
GCC_BUILD ?= build-release-gcc
CLANG_BUILD ?= build-release-clang
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
PLAY ?= play
# Tests run side by side, as many at a time as there are cores.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run samples check test test-fast test-release test-sanitize test-fuzz test-web web bench \
  monkey clean

# Configures build directory $(1) with the options $(2). The generator is named only the first
# time: a directory keeps the one it was made with.
configure = cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,$(GENERATOR)) $(2)
# Warnings stop the developers' and CI's builds, never a user's: their compiler may know more.
DEVELOPER := -DKELMAR_WERROR=ON
# The trees of `make test` are built from scratch each time: each library is compiled as a few
# joined units, not a file at a time, which takes a third less time. The developers' build/ keeps
# one unit a file, which rebuilds only what changed and finds a file's missing #include.
JOINED := -DCMAKE_UNITY_BUILD=ON

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD)

# Configured once; later builds configure again by themselves when a CMakeLists.txt changes. A
# failed first configure leaves no cache behind, so the next make tries again.
$(BUILD)/CMakeCache.txt:
	$(call configure,$(BUILD)) || { rm -f $@; exit 1; }

# Starts KELMAR in the play directory, where the sample patterns, the library and the viewer live.
# Builds only those and the program: no tests, no benchmarks.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target kelmar kelmar_play_directory
	cd $(PLAY) && $(abspath $(BUILD))/kelmar

# Writes the sample patterns and the library into play/ again, over the files of those names.
samples: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target kelmar_samples

# The unit and scenario tests of the developers' build, side by side: the loop while working.
check:
	$(call configure,$(BUILD),$(DEVELOPER))
	cmake --build $(BUILD)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS) -E '^e2e\.'

# The pattern readers fuzzed for a while, the unit and scenario tests under ASan and UBSan, the
# programs built for release with GCC and with Clang, the web page in headless chromium, then
# every test (end-to-end ones included)
# on GCC's release build, whose summary closes the output. Warnings are errors in all of them.
# Each tree builds only what it checks, and one tree serves where the flags are the same: Clang's
# release build holds the fuzz target, GCC's the whole suite.
test: test-fuzz test-sanitize test-release test-web test-fast

test-fast:
	$(configure_gcc)
	cmake --build $(GCC_BUILD)
	cd $(GCC_BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)

# What a packager builds, with both compilers, so that their optimisers' warnings show up here.
RELEASE_TARGETS := kelmar kelmarvw lifconv
RELEASE_OPTIONS := $(DEVELOPER) $(JOINED) -DCMAKE_BUILD_TYPE=Release
configure_gcc = $(call configure,$(GCC_BUILD),$(RELEASE_OPTIONS) -DCMAKE_CXX_COMPILER=g++ \
  -DKELMAR_TESTS=ON -DKELMAR_BENCH=ON)
configure_clang = $(call configure,$(CLANG_BUILD),$(RELEASE_OPTIONS) -DCMAKE_CXX_COMPILER=clang++ \
  -DKELMAR_FUZZ=ON -DKELMAR_TESTS=OFF -DKELMAR_BENCH=OFF)
test-release:
	$(configure_gcc)
	cmake --build $(GCC_BUILD) --target $(RELEASE_TARGETS)
	$(configure_clang)
	cmake --build $(CLANG_BUILD) --target $(RELEASE_TARGETS)

# The sanitizers' tree is Clang's, which builds it in half the time GCC takes, so the tests run
# on code from both compilers; it keeps line tables only (-g1), all that a report needs.
SANITIZE_OPTIONS := $(DEVELOPER) $(JOINED) -DKELMAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_CXX_COMPILER=clang++
test-sanitize:
	$(call configure,$(ASAN_BUILD),$(SANITIZE_OPTIONS))
	cmake --build $(ASAN_BUILD) --target all
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure --no-tests=error -j$(JOBS) -E '^e2e\.'

# The pattern readers under libFuzzer (clang, ASan, UBSan) for a bounded time in all, from the
# seeds in fuzz/corpus (.LIF) and fuzz/corpus-formats (the text readers, gzip, the sniffing):
# each target gets half of FUZZ_TIME. What they find new stays in build-release-clang/corpus*,
# a crashing input in build-release-clang/. The rest of the program comes from Clang's release
# build as it is.
FUZZ_BUILD := $(CLANG_BUILD)
FUZZ_TIME ?= 30
FUZZ_EACH = $(shell expr $(FUZZ_TIME) / 2)
FUZZ_FLAGS = -max_total_time=$(FUZZ_EACH) -rss_limit_mb=2048 -timeout=10 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/
test-fuzz:
	$(configure_clang)
	cmake --build $(FUZZ_BUILD) --target kelmar_pattern_file_fuzz kelmar_formats_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/corpus-formats
	$(FUZZ_BUILD)/fuzz/kelmar_pattern_file_fuzz $(FUZZ_FLAGS) \
	  $(CURDIR)/$(FUZZ_BUILD)/corpus $(CURDIR)/fuzz/corpus
	$(FUZZ_BUILD)/fuzz/kelmar_formats_fuzz $(FUZZ_FLAGS) \
	  $(CURDIR)/$(FUZZ_BUILD)/corpus-formats $(CURDIR)/fuzz/corpus-formats

bench:
	$(call configure,$(BUILD),$(DEVELOPER))
	cmake --build $(BUILD) --target kelmar_bench
	$(BUILD)/bench/kelmar_bench

# kelmar and lifconv, the viewer, the pattern library and the man pages under $(PREFIX).
PREFIX ?= /usr/local
.PHONY: install
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The long monkey run: a million random keys through the whole program under ASan and UBSan.
MONKEY_KEYS ?= 1000000
monkey:
	$(call configure,$(ASAN_BUILD),$(SANITIZE_OPTIONS))
	cmake --build $(ASAN_BUILD) --target kelmar_monkey_tests
	KELMAR_MONKEY_KEYS=$(MONKEY_KEYS) $(ASAN_BUILD)/tests/kelmar_monkey_tests

# The web page, build-web/kelmar.html, by Debian's Emscripten. Its node does not look where Debian
# keeps its node modules, which emcc needs (acorn). Warnings are errors here too: wasm32's 32-bit
# size_t finds narrowings that the native builds cannot see.
WEB_BUILD ?= build-web
WEB_NODE_PATH := $(NODE_PATH)$(if $(NODE_PATH),:)/usr/share/nodejs
web:
	NODE_PATH=$(WEB_NODE_PATH) emcmake $(call configure,$(WEB_BUILD),$(DEVELOPER) $(JOINED) \
	  -DCMAKE_BUILD_TYPE=Release -DKELMAR_TESTS=OFF -DKELMAR_BENCH=OFF)
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) --target kelmar_page

# The web page in Debian's chromium, headless, driven by puppeteer-core from npm (never a browser
# download). KELMAR_SHOTS=DIR keeps the title screen's picture there.
test-web: web
	cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; } && \
	  node --test

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(GCC_BUILD) $(CLANG_BUILD) $(WEB_BUILD)
