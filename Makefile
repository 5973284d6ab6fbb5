# Thin wrapper over the CMake presets; see README.md.
JOBS ?= $(shell nproc)

.PHONY: run test deps test-deps build build-sanitize clean

run: deps build
	./build/default/pantrino

test: test-deps build build-sanitize
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

deps:
	tools/install-packages game

test-deps:
	tools/install-packages game test

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)

clean:
	rm -rf build
