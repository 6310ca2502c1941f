/*
 * Runs the frame of hardware painting and supplies the helpers that the drawing operations share.
 * BeginPaint sizes the offscreen texture and sets the OpenGL state the frame relies on, drawing
 * calls follow, and EndPaint copies the texture to the view. Clip changes are only recorded and
 * reach OpenGL through ApplyScissor at a later drawing call. framebuffer_ selects the way of
 * painting: nonzero means offscreen, zero means straight into the view.
 */
#include "gui/opengl/YDrawerOpenGL.h"

#include <GL/glew.h>

#include "framework/core/YException.h"
#include "gui/opengl/YOpenGLFrameRules.h"

namespace
{
// OpenGL errors outside texture uploads are read and dropped, so that they
// do not surface in a later upload's check.
void DiscardOpenGLErrors() noexcept
{
    // The bound ends the loop even where glGetError keeps returning an error, as it can without a
    // current context.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

// Only meaningful after glewInit, which loads these entry points; until then the pointers are
// null.
bool HasFramebufferObjects() noexcept
{
    return GLEW_ARB_framebuffer_object && glGenFramebuffers && glBindFramebuffer && glFramebufferTexture2D &&
           glCheckFramebufferStatus && glDeleteFramebuffers && glDrawBuffers;
}
} // namespace

YDrawerOpenGL::YDrawerOpenGL() = default;

YDrawerOpenGL::~YDrawerOpenGL()
{
    // Makes no OpenGL call, so Release has to run earlier, with the context current, if the
    // framebuffer is to be deleted.
    Reset();
}

void YDrawerOpenGL::Release() noexcept
{
    // Must come before Reset, which zeroes the names that the deletion needs.
    DeleteFramebuffer();
    Reset();
}

void YDrawerOpenGL::DeleteFramebuffer() noexcept
{
    if (framebuffer_ == 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLuint framebuffer = framebuffer_;
    const GLuint texture = framebufferTexture_;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    framebuffer_ = 0;
    framebufferTexture_ = 0;
    framebufferTextureWidth_ = 0;
    framebufferTextureHeight_ = 0;
    DiscardOpenGLErrors();
}

void YDrawerOpenGL::Reset() noexcept
{
    width_ = 0;
    height_ = 0;
    stripVertexCount_ = 0;
    framebuffer_ = 0;
    framebufferTexture_ = 0;
    framebufferTextureWidth_ = 0;
    framebufferTextureHeight_ = 0;
}

void YDrawerOpenGL::SetUp(YDrawerOpenGLWindow* window, YGPUMode mode)
{
    window_ = window;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    YOpenGLTexture::SetMaxTextureSize(maxSize);
    if (maxSize <= 2048)
        YOpenGLTexture::SetAnySize(false);
    if (glewInit() != GLEW_OK)
        return;
    // Full repaint is the starting assumption; it is withdrawn below once a framebuffer exists,
    // and BeginPaint decides it again for each frame.
    if (window_)
        window_->SetFullRepaint(true);
    if (!HasFramebufferObjects())
        return;
    if (maxSize > 4096 && mode != YGPUMode::Basic)
    {
        DiscardOpenGLErrors();
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        if (glGetError() == GL_NO_ERROR && framebuffer != 0)
        {
            GLuint texture = 0;
            glGenTextures(1, &texture);
            if (glGetError() == GL_NO_ERROR && texture != 0)
            {
                framebuffer_ = framebuffer;
                framebufferTexture_ = texture;
                framebufferTextureWidth_ = 0;
                framebufferTextureHeight_ = 0;
                glBindTexture(GL_TEXTURE_2D, texture);
                // Only level 0 gets an image, while the default minifying filter expects mipmaps;
                // without this the texture would be incomplete and EndPaint could not show it.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glBindTexture(GL_TEXTURE_2D, 0);
                // While no frame size is known this only binds the framebuffer and returns true;
                // storage and the completeness check wait for the first frame that has pixels.
                const bool ok = PrepareFramebuffer();
                if (ok && window_)
                    window_->SetFullRepaint(false);
            }
            else
                glDeleteFramebuffers(1, &framebuffer);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DiscardOpenGLErrors();
}

bool YDrawerOpenGL::PrepareFramebuffer()
{
    if (framebuffer_ == 0)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // A frame without pixels (a view of no size) keeps the texture it has.
    if (width_ <= 0 || height_ <= 0)
        return true;
    const YPoint wanted = FramebufferTextureSizeFor(width_, height_, YOpenGLTexture::GetAnySize());
    if (wanted.x == framebufferTextureWidth_ && wanted.y == framebufferTextureHeight_)
        return true;
    framebufferTextureWidth_ = wanted.x;
    framebufferTextureHeight_ = wanted.y;
    glBindTexture(GL_TEXTURE_2D, framebufferTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, wanted.x, wanted.y, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, framebufferTexture_, 0);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &attachment);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    // From now on the drawer paints straight into the view.
    DeleteFramebuffer();
    return false;
}

void YDrawerOpenGL::BeginPaint(const YPoint& size)
{
    width_ = size.x;
    height_ = size.y;
    const bool ok = PrepareFramebuffer();
    if (window_)
        window_->SetFullRepaint(!ok);
    // Right and bottom are inclusive: a frame of 800 by 600 gives 0, 0, 799, 599, and an empty one
    // gives -1 there.
    clip_ = YRect{0, 0, width_ - 1, height_ - 1};
    // Forced even if the clip equals the last frame's, because the scissor box also depends on
    // height_.
    scissorPending_ = true;
    ApplyScissor();
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Height as bottom and 0 as top make y grow downwards. A zero width or height raises an error,
    // which is discarded below.
    glOrtho(0, width_, height_, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.5, 0.5, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    // EndPaint switches scissoring and blending off for its copy, so both have to be enabled again
    // for each frame.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    // Texturing stays on for the whole frame. Lines and shapes come out plain because
    // PaintGLTexture binds texture 0 again, which has no image.
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    DiscardOpenGLErrors();
}

void YDrawerOpenGL::ApplyScissor()
{
    if (!scissorPending_)
        return;
    scissorPending_ = false;
    // glScissor counts y from the bottom while the clip counts from the top, so the height is
    // needed.
    const YScissorBox box = ScissorBoxFor(clip_, height_);
    glScissor(box.x, box.y, box.width, box.height);
}

void YDrawerOpenGL::EndPaint()
{
    if (framebuffer_ != 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        clip_ = YRect{0, 0, width_ - 1, height_ - 1};
        scissorPending_ = true;
        ApplyScissor();
        glMatrixMode(GL_MODELVIEW);
        // Drops the half-pixel shift, so that the quad's corners fall on the frame's edges and
        // each texel lands on one pixel.
        glLoadIdentity();
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glColor4ub(255, 255, 255, 255);
        glBindTexture(GL_TEXTURE_2D, framebufferTexture_);
        const double w = width_;
        const double h = height_;
        // The share of the texture that the frame fills: 800 pixels in a texture 1024 wide give
        // 0.78125. The test avoids dividing by zero before storage exists.
        const double u = framebufferTextureWidth_ > 0 ? w / framebufferTextureWidth_ : 0.0;
        const double v = framebufferTextureHeight_ > 0 ? h / framebufferTextureHeight_ : 0.0;
        // The texture holds the image bottom-up.
        glBegin(GL_QUADS);
        glTexCoord2d(0, v);
        glVertex2d(0, 0);
        glTexCoord2d(u, v);
        glVertex2d(w, 0);
        glTexCoord2d(u, 0);
        glVertex2d(w, h);
        glTexCoord2d(0, 0);
        glVertex2d(0, h);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glFlush();
    DiscardOpenGLErrors();
}

void YDrawerOpenGL::GetScreenShot(YBitmap& bitmap)
{
    YGuardedVoid("YDrawerOpenGL::GetScreenShot",
                 [&]
                 {
                     bitmap.SetSize(width_, height_);
                     if (bitmap.IsEmpty())
                         return;
                     // The window's image: the framebuffer's texture when
                     // there is one, otherwise the view.
                     if (framebuffer_ != 0)
                         glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
                     glPixelStorei(GL_PACK_ALIGNMENT, 1);
                     glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.GetPixels());
                     if (framebuffer_ != 0)
                         glBindFramebuffer(GL_FRAMEBUFFER, 0);
                     DiscardOpenGLErrors();
                     // The alpha that was read is overwritten, so the picture is opaque whatever
                     // the view held.
                     bitmap.SetAlpha(255);
                     bitmap.FlipVertical();
                 });
}

void YDrawerOpenGL::PaintGLTexture(const YRect& destination, const YRect& source, const YOpenGLTexture* texture,
                                   YColorOp op)
{
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return;
    YGuardedVoid("YDrawerOpenGL::PaintGLTexture",
                 [&]
                 {
                     ApplyScissor();
                     SetBlending(op);
                     // Texture coordinates per image pixel: an image 100 wide that fills 0.78125
                     // of its texture gives 1/128.
                     const double su = texture->GetUExtent() / texture->GetWidth();
                     const double sv = texture->GetVExtent() / texture->GetHeight();
                     const YRect& d = destination;
                     const YRect& s = source;
                     glBindTexture(GL_TEXTURE_2D, texture->GetName());
                     glBegin(GL_QUADS);
                     glTexCoord2d(s.left * su, s.top * sv);
                     // Corners lie on pixel edges, not centres. Columns 10 to 19 become 9.5 to
                     // 19.5, which BeginPaint's shift moves to 10 to 20, so ten whole pixels are
                     // covered.
                     glVertex2d(d.left - 0.5, d.top - 0.5);
                     glTexCoord2d((s.right + 1) * su, s.top * sv);
                     glVertex2d(d.right + 0.5, d.top - 0.5);
                     glTexCoord2d((s.right + 1) * su, (s.bottom + 1) * sv);
                     glVertex2d(d.right + 0.5, d.bottom + 0.5);
                     glTexCoord2d(s.left * su, (s.bottom + 1) * sv);
                     glVertex2d(d.left - 0.5, d.bottom + 0.5);
                     glEnd();
                     glBindTexture(GL_TEXTURE_2D, 0);
                 });
}

int32_t YDrawerOpenGL::GetWidth()
{
    return width_;
}

int32_t YDrawerOpenGL::GetHeight()
{
    return height_;
}

YRect YDrawerOpenGL::GetClipRect()
{
    return clip_;
}

void YDrawerOpenGL::SetClipRect(const YRect& rect)
{
    if (rect == clip_)
        return;
    // Only stored, so several changes between two drawing calls cost one glScissor.
    clip_ = rect;
    scissorPending_ = true;
}

void YDrawerOpenGL::PrepareOperation(YColor color, YColorOp op)
{
    ApplyScissor();
    SetColor(color);
    SetBlending(op);
}

void YDrawerOpenGL::SetColor(YColor color) noexcept
{
    glColor4ub(color.r, color.g, color.b, color.a);
}

void YDrawerOpenGL::SetBlending(YColorOp op) noexcept
{
    const YBlendFactors factors = BlendFactorsFor(op);
    glBlendFunc(factors.source, factors.destination);
}

void YDrawerOpenGL::SubmitVertex(const YPoint& point) noexcept
{
    glVertex2i(point.x, point.y);
}

void YDrawerOpenGL::SubmitVertex(const YPointF& point) noexcept
{
    glVertex2d(point.x, point.y);
}

void YDrawerOpenGL::DrawVertexArray(uint32_t mode, const YOpenGLVertex* vertices, int32_t count, const YColor* colors,
                                    int32_t stride) noexcept
{
    if (!vertices || count <= 0)
        return;
    // Zero tells OpenGL that the elements are packed; a stride of 2 gives 16 bytes, two vertices
    // of 8.
    const GLsizei byteStride = GLsizei(sizeof(YOpenGLVertex) * size_t(stride > 1 ? stride : 1));
    glVertexPointer(2, GL_FLOAT, stride > 1 ? byteStride : 0, vertices);
    if (colors)
    {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, stride > 1 ? GLsizei(sizeof(YColor) * size_t(stride)) : 0, colors);
    }
    glDrawArrays(mode, 0, count);
    // The current colour is undefined after a draw with the colour array, so a caller that goes on
    // in one colour must call SetColor again.
    if (colors)
        glDisableClientState(GL_COLOR_ARRAY);
}
