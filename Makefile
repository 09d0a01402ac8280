# The commands of the README. The build lives in build/ (build-asan/ for the sanitizer run).
BUILD ?= build
ASAN_BUILD ?= build-asan
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
PLAY ?= play

.PHONY: all run test test-fast test-sanitize test-fuzz bench monkey clean

all: $(BUILD)/build.ninja $(BUILD)/Makefile
	cmake --build $(BUILD)

$(BUILD)/build.ninja $(BUILD)/Makefile:
	cmake -S . -B $(BUILD) $(GENERATOR)

# Starts KELMAR in the play directory, where the sample patterns and the viewer live.
run: all
	mkdir -p $(PLAY)
	cd $(PLAY) && ../$(BUILD)/kelmar

# The .LIF reader fuzzed for a while, the unit and scenario tests under ASan and UBSan, then every
# test (end-to-end ones included) in the normal build, whose summary closes the output.
test: test-fuzz test-sanitize test-fast

test-fast: all
	cd $(BUILD) && ctest --output-on-failure

test-sanitize:
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DKELMAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) --target all
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -E '^e2e\.'

# The .LIF reader under libFuzzer (clang, ASan, UBSan) for a bounded time, from the seeds in
# fuzz/corpus; what it finds new stays in build-fuzz/corpus, a crashing input in build-fuzz/.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 30
test-fuzz:
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DKELMAR_FUZZ=ON \
	  -DKELMAR_TESTS=OFF -DKELMAR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target kelmar_pattern_file_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/fuzz/kelmar_pattern_file_fuzz -max_total_time=$(FUZZ_TIME) -rss_limit_mb=2048 \
	  -timeout=10 -max_len=8192 -print_final_stats=1 -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/ \
	  $(CURDIR)/$(FUZZ_BUILD)/corpus $(CURDIR)/fuzz/corpus

bench: all
	$(BUILD)/bench/kelmar_bench

# kelmar and lifconv, the viewer, the pattern library and the man pages under $(PREFIX).
PREFIX ?= /usr/local
.PHONY: install
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The long monkey run: a million random keys through the whole program under ASan and UBSan.
MONKEY_KEYS ?= 1000000
monkey:
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DKELMAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) --target kelmar_monkey_tests
	KELMAR_MONKEY_KEYS=$(MONKEY_KEYS) $(ASAN_BUILD)/tests/kelmar_monkey_tests

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
