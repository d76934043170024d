# The two commands: `make run` and `make test`. Both install what is missing and build first.
# `make package` builds the Debian package build/metrivo_<version>_<arch>.deb.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test package format format-check clean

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

format:
	bash scripts/format-check.sh --fix

format-check:
	bash scripts/format-check.sh

clean:
	rm -rf $(BUILD)
