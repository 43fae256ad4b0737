// stb_image's implementation, for tests that read screenshots back.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
