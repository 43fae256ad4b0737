# tools/test --sanitize: the tests under sanitizers, each build in a folder of its own.
# Only what the sanitized tests need is built: no benchmarks, and for the thread sanitizer
# only the audio and navigation tests, whose code runs on more than one thread.
# Sourced by tools/test after common.sh.

trifront_sanitize() {
  local jobs=${TRIFRONT_JOBS:-$(nproc)} rc=0
  local asan="$TRIFRONT_ROOT/build-asan" tsan="$TRIFRONT_ROOT/build-tsan"
  local common=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIFRONT_BENCH=OFF)
  local run=(ctest --output-on-failure --parallel "$jobs")
  local asanOptions="check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

  trifront_configure "$asan" "${common[@]}" -DTRIFRONT_SANITIZE=address -DTRIFRONT_TEST_DIRS=
  cmake --build "$asan" --parallel "$jobs"
  echo "== address and undefined-behaviour sanitizers: every test"
  export LSAN_OPTIONS="suppressions=$TRIFRONT_ROOT/tools/lib/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  # Tests labelled "window" load GL and X drivers whose leftovers the leak checker cannot name.
  (cd "$asan" && ASAN_OPTIONS="detect_leaks=1:$asanOptions" "${run[@]}" -LE window "$@") || rc=1
  (cd "$asan" && ASAN_OPTIONS="detect_leaks=0:$asanOptions" "${run[@]}" -L window "$@") || rc=1

  trifront_configure "$tsan" "${common[@]}" -DTRIFRONT_SANITIZE=thread "-DTRIFRONT_TEST_DIRS=audio;nav"
  cmake --build "$tsan" --parallel "$jobs" --target trifront_audio_tests trifront_nav_tests
  echo "== thread sanitizer: the audio and navigation tests"
  (cd "$tsan" && TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}" \
    "${run[@]}" "$@") || rc=1
  return $rc
}
