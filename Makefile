# The commands of the README. The build lives in build/ (build-asan/ for the sanitizer run).
BUILD ?= build
ASAN_BUILD ?= build-asan
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
PLAY ?= play

.PHONY: all run samples test test-fast test-release test-sanitize test-fuzz bench monkey clean

# Configures build directory $(1) with the options $(2). The generator is named only the first
# time: a directory keeps the one it was made with.
configure = cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,$(GENERATOR)) $(2)
# Warnings stop the developers' and CI's builds, never a user's: their compiler may know more.
DEVELOPER := -DKELMAR_WERROR=ON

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

# The .LIF reader fuzzed for a while, the unit and scenario tests under ASan and UBSan, the
# programs built for release with GCC and with Clang, then every test (end-to-end ones included)
# in the normal build, whose summary closes the output. Warnings are errors in all of them.
test: test-fuzz test-sanitize test-release test-fast

test-fast:
	$(call configure,$(BUILD),$(DEVELOPER))
	cmake --build $(BUILD)
	cd $(BUILD) && ctest --output-on-failure

# What a packager builds, with both compilers, so that their optimisers' warnings show up here.
RELEASE_TARGETS := kelmar kelmarvw lifconv
RELEASE_OPTIONS := $(DEVELOPER) -DCMAKE_BUILD_TYPE=Release -DKELMAR_TESTS=OFF -DKELMAR_BENCH=OFF
test-release:
	$(call configure,build-release-gcc,$(RELEASE_OPTIONS) -DCMAKE_CXX_COMPILER=g++)
	cmake --build build-release-gcc --target $(RELEASE_TARGETS)
	$(call configure,build-release-clang,$(RELEASE_OPTIONS) -DCMAKE_CXX_COMPILER=clang++)
	cmake --build build-release-clang --target $(RELEASE_TARGETS)

test-sanitize:
	$(call configure,$(ASAN_BUILD),$(DEVELOPER) -DKELMAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
	cmake --build $(ASAN_BUILD) --target all
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -E '^e2e\.'

# The .LIF reader under libFuzzer (clang, ASan, UBSan) for a bounded time, from the seeds in
# fuzz/corpus; what it finds new stays in build-fuzz/corpus, a crashing input in build-fuzz/.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 30
test-fuzz:
	$(call configure,$(FUZZ_BUILD),$(DEVELOPER) -DCMAKE_CXX_COMPILER=clang++ -DKELMAR_FUZZ=ON \
	  -DKELMAR_TESTS=OFF -DKELMAR_BENCH=OFF)
	cmake --build $(FUZZ_BUILD) --target kelmar_pattern_file_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/fuzz/kelmar_pattern_file_fuzz -max_total_time=$(FUZZ_TIME) -rss_limit_mb=2048 \
	  -timeout=10 -max_len=8192 -print_final_stats=1 -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/ \
	  $(CURDIR)/$(FUZZ_BUILD)/corpus $(CURDIR)/fuzz/corpus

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
	$(call configure,$(ASAN_BUILD),$(DEVELOPER) -DKELMAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
	cmake --build $(ASAN_BUILD) --target kelmar_monkey_tests
	KELMAR_MONKEY_KEYS=$(MONKEY_KEYS) $(ASAN_BUILD)/tests/kelmar_monkey_tests

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-release-gcc build-release-clang
