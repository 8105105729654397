# Maw: the two commands most people need are `make run` and `make test`; each installs what is missing first.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_S ?= 60
TORTURE_KILLS ?= 2000
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

# Quiet: no directory chatter from the build's own makes.
MAKEFLAGS += --no-print-directory

.PHONY: run test bench asan screens build configure clean deps torture fuzz web web-run

run: build
	@scripts/run-game $(BUILD)

# Everything, the browser build and its test in a real browser too.
test: web build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/maw_bench --benchmark_min_time=0.2
	@$(BUILD)/bench/maw-holeload

screens: build
	@scripts/screens $(BUILD)

# Saves killed at random instants: kills=N lost=0 torn=0 (make test runs 200 of them).
torture: build
	@$(BUILD)/tests/torture/maw-torture --kills $(TORTURE_KILLS) --cuts $(TORTURE_KILLS)

# Every reader of outside input under libFuzzer for FUZZ_S seconds each: target=NAME execs=N crashes=0.
fuzz: deps
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_S) $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMAW_ASAN=ON -DMAW_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The browser build: a static site in $(WEB_BUILD)/site, and its size line (scripts/web-build).
web: deps
	@scripts/web-build $(BUILD) $(WEB_BUILD) $(JOBS)

# The site on loopback: prints the address to open.
web-run: web
	@node web/serve.mjs $(WEB_BUILD)/site --port $(WEB_PORT)

deps:
	@scripts/install-deps

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
