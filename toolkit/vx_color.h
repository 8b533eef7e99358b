// A colour as three ints, each meant to lie in 0..255: the toolkit's one
// plain colour record, used by styles, themes, shapes and cards alike.
#ifndef VX_COLOR_H
#define VX_COLOR_H

struct Srgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

#endif
