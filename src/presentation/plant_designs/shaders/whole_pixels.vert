// A texture of whole pixels drawn on whole pixels of its target: a box at a fractional place
// (a grid's cell, a list scrolled by a fraction) is moved by less than half a pixel instead of
// having every texel blended with its neighbours. Only an unscaled, unrotated box moves; any
// other is drawn where it is.
#version 440
layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;
layout(location = 0) out vec2 qt_TexCoord0;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The target's size in device pixels, and device pixels per logical one.
    vec2 targetSize;
    float pixelRatio;
};
out gl_PerVertex { vec4 gl_Position; };

void main()
{
    qt_TexCoord0 = qt_MultiTexCoord0;
    vec4 position = qt_Matrix * qt_Vertex;
    // Device pixels per logical pixel along the box's own axes.
    vec2 alongX = qt_Matrix[0].xy * 0.5 * targetSize;
    vec2 alongY = qt_Matrix[1].xy * 0.5 * targetSize;
    bool texelForPixel = abs(alongX.y) < 1e-3 && abs(alongY.x) < 1e-3
                         && abs(abs(alongX.x) - pixelRatio) < 1e-3 && abs(abs(alongY.y) - pixelRatio) < 1e-3
                         && abs(position.w - 1.0) < 1e-6;
    if (texelForPixel) {
        vec2 pixel = (position.xy * 0.5 + 0.5) * targetSize;
        // Just under a half rounds down, so that a box at exactly half a pixel keeps its size
        // whatever the rounding of its corners.
        pixel = floor(pixel + 0.5 - 1e-3);
        position.xy = pixel / targetSize * 2.0 - 1.0;
    }
    gl_Position = position;
}
