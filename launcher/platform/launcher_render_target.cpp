// Keeps a colour texture attached to a framebuffer object, so a picture can be drawn once and
// blitted into the window later. Ensure builds or rebuilds the pair, bind directs drawing at it,
// copy blits it out, and free returns the struct to zeros, the state ensure takes as nothing
// allocated. A new struct must therefore start zeroed. The define has to precede the GL headers,
// since glext.h declares the framebuffer functions only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/launcher_render_target.h"

#include <GL/gl.h>
#include <GL/glext.h>

int launcher_render_target_ensure(LauncherRenderTarget *t, int width, int height) {
    if (!t || width <= 0 || height <= 0) return 0;
    // An unchanged size keeps the pixels already drawn; a changed one discards them with the old
    // pair.
    if (t->framebuffer && t->width == width && t->height == height) return 1;
    launcher_render_target_free(t);
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Stored before the result is judged, so that the free below also releases a refused pair.
    t->framebuffer = framebuffer;
    t->texture = texture;
    t->width = width;
    t->height = height;
    if (complete && framebuffer && texture) return 1;
    launcher_render_target_free(t);
    return 0;
}

void launcher_render_target_bind(const LauncherRenderTarget *t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->framebuffer : 0);
}

void launcher_render_target_copy_to_window(const LauncherRenderTarget *t) {
    if (!t || !t->framebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the window bound for both reading and drawing, whatever was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void launcher_render_target_free(LauncherRenderTarget *t) {
    if (!t) return;
    if (t->framebuffer) {
        const GLuint framebuffer = t->framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (t->texture) {
        const GLuint texture = t->texture;
        glDeleteTextures(1, &texture);
    }
    *t = LauncherRenderTarget{0, 0, 0, 0};
}
