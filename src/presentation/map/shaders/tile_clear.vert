#version 440
// A tile's rectangle of the tiled picture, made transparent: the quad covers the pass's viewport.
layout(location = 0) in vec2 position;

void main()
{
    gl_Position = vec4(position, 0.0, 1.0);
}
