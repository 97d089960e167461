# The two commands of the README, and a few more for developers.
#   make run    build the release preset (the programs and manual pages) and start the program
#   make test   build the dev preset and run every test through CTest (but the valgrind ones)
#   make install, make uninstall   cmake --install of the release build into PREFIX
#               (/usr/local), and the removal of the files it installed
#   make bench  build the bench preset (release, with the benchmarks) and run the benchmarks
#   make memcheck      the valgrind tests on the dev build
#   make lint          clang-tidy over our sources, tests and benchmarks (.clang-tidy), from the dev build
#   make format-check  clang-format (.clang-format) in dry-run mode; make format applies it
#   make package       the Debian package, built with dpkg-buildpackage into build/package
#   make package-check lintian and the package's contents, then an install into a fresh
#                      Debian root (as root); make package-lint stops before the root
#   make fuzz          the libFuzzer harnesses of tests/fuzz (clang, the fuzz preset), a
#                      minute each; FUZZ_SECONDS=N for another length
# Each installs first the sets of scripts/packages.txt it needs (scripts/deps.sh SET...):
# run for make run, run and test for make test and make bench, all three for the rest.

# The program's own sources and their tests, for the formatting targets.
FORMAT_DIRS := app base calendar standardtime readout clock when platform ui marstime res selvane-date tools tests bench
FORMAT_FILES = $(shell find $(FORMAT_DIRS) -name '*.h' -o -name '*.cpp' | sort)

.PHONY: all deps dev-build release-build run install uninstall test bench memcheck lint format-check format package package-check package-lint fuzz clean

all: test

deps:
	@scripts/deps.sh run test gates

# The dev preset, configured and built: what the tests and the gates run on.
dev-build:
	@scripts/deps.sh run test
	cmake --preset dev >/dev/null
	cmake --build --preset dev

# The release preset builds no tests or benchmarks, so it needs neither GoogleTest nor
# Google Benchmark; it builds the manual pages that cmake --install installs.
release-build:
	@scripts/deps.sh run
	cmake --preset release >/dev/null
	cmake --build --preset release

run: release-build
	@scripts/run.sh build/release

# cmake --install lists what it installed in the build's install_manifest.txt, and
# make uninstall removes exactly those files.
PREFIX ?= /usr/local
install: release-build
	cmake --install build/release --prefix $(PREFIX)

uninstall:
	@[ -f build/release/install_manifest.txt ] || { echo "uninstall: build/release/install_manifest.txt is missing: nothing was installed from this tree"; exit 1; }
	xargs -d '\n' rm -f -- <build/release/install_manifest.txt
	@echo "uninstall: removed the $$(grep -c '' build/release/install_manifest.txt) files of build/release/install_manifest.txt"

test: dev-build
	ctest --preset dev

bench:
	@scripts/deps.sh run test
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	@scripts/bench.sh build/bench

# valgrind first, so that configuring finds it and adds the memcheck tests.
memcheck:
	@scripts/deps.sh gates
	@$(MAKE) --no-print-directory dev-build
	ctest --preset memcheck

lint: dev-build
	@scripts/deps.sh gates
	@scripts/lint.sh build/dev

format-check:
	@scripts/deps.sh gates
	@clang-format --dry-run --Werror $(FORMAT_FILES) && echo "format-check: $(words $(FORMAT_FILES)) files follow .clang-format"

format:
	@scripts/deps.sh gates
	clang-format -i $(FORMAT_FILES)

package:
	@scripts/deps.sh run gates
	@scripts/package.sh

package-check:
	@scripts/deps.sh run test gates
	@scripts/package-check.sh

package-lint:
	@scripts/deps.sh run test gates
	@scripts/package-check.sh --no-root

FUZZ_SECONDS ?= 60
fuzz:
	@scripts/deps.sh run gates
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	@scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
