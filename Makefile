# The two commands of the README, and a few more for developers.
#   make run    build the release preset and start the program
#   make test   build the dev preset and run every test through CTest (but the valgrind ones)
#   make bench  build the release preset and run the benchmarks
#   make memcheck      the valgrind tests on the dev build
#   make lint          clang-tidy over our sources (.clang-tidy), from the dev build
#   make format-check  clang-format (.clang-format) in dry-run mode; make format applies it
#   make package       the Debian package, built with dpkg-buildpackage into build/package
#   make package-check lintian and the package's contents, then an install into a fresh
#                      Debian root (as root); make package-lint stops before the root

# The program's own sources and their tests, for the formatting targets.
FORMAT_DIRS := app calendar mars clock platform ui res tools tests bench
FORMAT_FILES = $(shell find $(FORMAT_DIRS) -name '*.h' -o -name '*.cpp' | sort)

.PHONY: all deps dev-build run test bench memcheck lint format-check format package package-check package-lint clean

all: test

deps:
	@scripts/deps.sh

# The dev preset, configured and built: what the tests and the gates run on.
dev-build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release --target selvane selvane-date
	@scripts/run.sh build/release

test: dev-build
	ctest --preset dev

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release
	@scripts/bench.sh build/release

memcheck: dev-build
	ctest --preset memcheck

lint: dev-build
	@scripts/lint.sh build/dev

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES) && echo "format-check: $(words $(FORMAT_FILES)) files follow .clang-format"

format: deps
	clang-format -i $(FORMAT_FILES)

package: deps
	@scripts/package.sh

package-check: deps
	@scripts/package-check.sh

package-lint: deps
	@scripts/package-check.sh --no-root

clean:
	rm -rf build
