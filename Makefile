# The two commands: `make run` and `make test`. Both install what is missing and build first.
# `make package` builds the Debian package build-package/metrivo_<version>_<arch>.deb, from a build
# of its own without the tests; `make soak` runs the long soak test that `make test` leaves out.
BUILD ?= build
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)
# ccache (installed by install-deps) keeps a developer's rebuilds short; without it the compiler runs
# directly.
LAUNCHER = $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CTEST_ENV = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# The sanitizer and fuzz builds live in folders of their own.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# A broken sound file can claim gigabytes, which SDL asks malloc for before reading: allocations over
# 1 GB fail at once, as they may on a pupil's machine, instead of costing AddressSanitizer seconds.
SANITIZE_ENV = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:max_allocation_size_mb=1024:allocator_may_return_null=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps configure build run test soak test-sanitize fuzz fuzz-smoke package format format-check clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	bash scripts/run.sh $(BUILD)

# Every test but the soak (CTest label "soak"), which has a target of its own.
test: build
	bash scripts/format-check.sh
	cd $(BUILD) && $(CTEST_ENV) ctest --output-on-failure -j$(JOBS) -LE soak

soak: build
	cd $(BUILD) && $(CTEST_ENV) ctest --output-on-failure -L soak

# The program, the checker and the package only: BUILD_TESTING=OFF leaves every test program out.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF $(LAUNCHER)
	cmake --build $(PACKAGE_BUILD) -j$(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# The test suite under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer: any
# report ends that test with a failure. The soak is left out: the leak checker covers its leaks.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETRIVO_SANITIZE=ON $(LAUNCHER)
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j$(JOBS) -LE soak

# libFuzzer on every reader: `make fuzz` the full runs, `make fuzz-smoke` a short run of each.
fuzz fuzz-smoke: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETRIVO_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF $(LAUNCHER)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target metrivo_fuzz
	FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_BUILD) $(if $(filter fuzz-smoke,$@),smoke,full)

format:
	bash scripts/format-check.sh --fix

format-check:
	bash scripts/format-check.sh

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
