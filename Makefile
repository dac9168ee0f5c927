# The two set-up commands of README.md, plus the sanitizer run that CI adds.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
GATEWAY_PORT ?= 8090
GATEWAY_PASSWORD ?= demo

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
CTEST_ENV   = QT_QPA_PLATFORM=offscreen

.PHONY: all deps build run test test-asan package check-package clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && $(CTEST_ENV) ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(CTEST_ENV) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

run: build
	scripts/run-with-gateway $(BUILD)/bin $(GATEWAY_PORT) $(GATEWAY_PASSWORD)

# A .deb for apt-get install ./quillmoor_*.deb; built without tests and
# benchmarks so that it stays small.
PACKAGE_BUILD ?= build-package
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	cp $(PACKAGE_BUILD)/quillmoor_*.deb .

# The package on a clean Debian 12 tree (needs root and the package mirror).
check-package: package
	scripts/check-package $$(ls -t quillmoor_*.deb | head -n 1)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) quillmoor_*.deb
