// stb_image_write's implementation, compiled once for the layer.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
