# The two commands: `make run` and `make test`. Both install what is missing and build first.
# `make package` builds the Debian package build/metrivo_<version>_<arch>.deb.
BUILD ?= build
JOBS ?= $(shell nproc)

# The sanitizer and fuzz builds live in folders of their own.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# A broken sound file can claim gigabytes, which SDL asks malloc for before reading: allocations over
# 1 GB fail at once, as they may on a pupil's machine, instead of costing AddressSanitizer seconds.
SANITIZE_ENV = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:max_allocation_size_mb=1024:allocator_may_return_null=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps configure build run test test-sanitize fuzz fuzz-smoke package format format-check clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	bash scripts/run.sh $(BUILD)

test: build
	bash scripts/format-check.sh
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$(JOBS)

package: build
	cd $(BUILD) && cpack -G DEB

# The test suite under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer: any
# report ends that test with a failure.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETRIVO_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j$(JOBS)

# libFuzzer on every reader: `make fuzz` the full runs, `make fuzz-smoke` a short run of each.
fuzz fuzz-smoke: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETRIVO_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target metrivo_fuzz
	FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_BUILD) $(if $(filter fuzz-smoke,$@),smoke,full)

format:
	bash scripts/format-check.sh --fix

format-check:
	bash scripts/format-check.sh

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
