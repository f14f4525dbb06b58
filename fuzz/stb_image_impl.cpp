// stb_image compiled into the image fuzz target from Debian's header, so the
// decoder runs instrumented and the fuzzer can steer into it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
