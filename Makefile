# Two commands: `make run` builds and starts the program, `make test` builds and passes every test.
# Both install what is missing first (tools/setup.sh). Plain `make` builds.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# Where the build puts the program; the end-to-end test of `make run` starts it through this target.
PROGRAM     = $(abspath $(BUILD))/coinline

.PHONY: build run test setup build-asan bench clean

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(PROGRAM)

setup:
	@bash tools/setup.sh

build-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOINLINE_SANITIZE=ON -DCOINLINE_E2E=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every test: the Release build (unit and end-to-end), the sanitizer build (unit), then the fuzzers briefly.
test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS)
	@BUILD=$(BUILD) bash tools/run_fuzzers.sh

bench: build
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
