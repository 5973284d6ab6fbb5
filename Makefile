# Thin wrapper over the CMake presets; see README.md.
JOBS ?= $(shell nproc)
# GCC 12's ThreadSanitizer cannot map its shadow memory on kernels with more address randomisation
# (vm.mmap_rnd_bits 32); its tests run without randomisation where the system lets us turn it off.
NO_ASLR := $(shell setarch "$$(uname -m)" -R true 2>/dev/null && echo setarch "$$(uname -m)" -R)

.PHONY: run uninstall test deb deps test-deps deb-deps build-game build build-sanitize build-tsan clean

# The game alone: a player's machine needs neither the tests nor their packages.
run: deps build-game
	./build/game/pantrino

# Removes an install made with `cmake --install build/game` (for instance into ~/.local), as its manifest lists it.
uninstall:
	tools/uninstall build/game/install_manifest.txt

test: test-deps build build-sanitize build-tsan
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	$(NO_ASLR) ctest --preset tsan -j $(JOBS)

# build/pantrino_<version>_<arch>.deb, built with Debian's flags and all its hardening, and checked by lintian.
deb: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
deb: deb-deps
	cmake --preset deb \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build --preset deb -j $(JOBS)
	cpack --preset deb
	lintian --fail-on error,warning $$(ls -t build/pantrino_*.deb | head -1)

deps:
	tools/install-packages game

test-deps:
	tools/install-packages game test

deb-deps:
	tools/install-packages game deb

build-game:
	cmake --preset game
	cmake --build --preset game -j $(JOBS)

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)

# The MIDI layer's tests alone, with ThreadSanitizer.
build-tsan:
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)

clean:
	rm -rf build
