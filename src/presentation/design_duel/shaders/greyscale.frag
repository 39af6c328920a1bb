// A picture in grey: each colour becomes its luminance (Rec. 709 weights).
#version 440
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 colour = texture(source, qt_TexCoord0);
    float luminance = dot(colour.rgb, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(luminance, luminance, luminance, colour.a) * qt_Opacity;
}
