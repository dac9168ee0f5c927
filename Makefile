# The two set-up commands of README.md, plus the sanitizer run that CI adds.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
GATEWAY_PORT ?= 8090
GATEWAY_PASSWORD ?= demo

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
CTEST_ENV   = QT_QPA_PLATFORM=offscreen

.PHONY: all deps run-deps build run test test-asan test-tsan package check-package clean

all: build

# What the programs need to build and run; deps adds the tests, the
# benchmarks and the packaging tools.
run-deps:
	@scripts/install-deps

deps:
	@scripts/install-deps --tests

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

# The tests that start threads (waits off the window thread, the fake
# gateway), built with ThreadSanitizer; any report ends the run.
TSAN_BUILD ?= build-tsan
TSAN_TESTS = base_off_thread_test app_waits_and_keys_test app_login_main_window_test gateway_exchange_test \
    status_delivery_follower_test app_delivery_followed_test app_desktop_notifier_test
$(TSAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_TSAN=ON -DQM_BUILD_BENCH=OFF

test-tsan: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	for t in $(TSAN_TESTS); do \
	    $(CTEST_ENV) TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" \
	        $(TSAN_BUILD)/bin/$$t || exit 1; \
	done

# Only the programs, in a build folder of their own, so that neither the
# tests' packages nor their build are needed to try the client.
RUN_BUILD ?= build-run
$(RUN_BUILD)/build.ninja: | run-deps
	cmake -S . -B $(RUN_BUILD) $(CMAKE_FLAGS) -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF

run: run-deps $(RUN_BUILD)/build.ninja
	cmake --build $(RUN_BUILD) -j $(JOBS)
	scripts/run-with-gateway $(RUN_BUILD)/bin $(GATEWAY_PORT) $(GATEWAY_PASSWORD)

# The .deb packages for apt-get install ./quillmoor_*.deb, and their -dbgsym
# .ddeb: built without tests and benchmarks, with Debian's build flags.
PACKAGE_BUILD ?= build-package
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF -DQM_DEBIAN_BUILDFLAGS=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/quillmoor*.deb $(PACKAGE_BUILD)/quillmoor*.ddeb quillmoor*.deb quillmoor*.ddeb
	cd $(PACKAGE_BUILD) && cpack -G DEB
	cp $(PACKAGE_BUILD)/quillmoor*.deb $(PACKAGE_BUILD)/quillmoor*.ddeb .

# lintian, then the packages on a clean Debian 12 tree (needs root and the
# package mirror).
check-package: package
	scripts/check-package quillmoor*.deb quillmoor*.ddeb

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(PACKAGE_BUILD) quillmoor*.deb quillmoor*.ddeb
