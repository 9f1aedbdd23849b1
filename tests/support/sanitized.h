#pragma once
// Whether this test program was built with AddressSanitizer or ThreadSanitizer: the code then runs
// five to fifteen times slower, and the safety nets of the tests that wait for a process give it
// that much longer.

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace testsupport
