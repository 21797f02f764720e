/*
 * Shows video pictures, which may come from another thread, in an OpenGL widget. showImage and
 * showYUVImage check and copy a picture, enqueue it and emit a signal; on the GUI thread a slot
 * runs drawOldest, which takes the oldest copy, uploads it to textures and asks for a repaint, and
 * paintGL draws the textures. The queue and its counters are shared under the mutex, the texture
 * limit is atomic, and the GL names and picture sizes belong to the GUI thread. GL calls need the
 * widget's context to be current.
 */
#include "QYWVideoShowWidget.h"

#include "VideoShowState.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

Q_LOGGING_CATEGORY(lcVideoSurface, "video.surface", QtInfoMsg)

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace {

// A draw signal from the producer's thread is a post into the GUI thread's event queue, which Qt guards
// with a futex mutex that ThreadSanitizer cannot see: it would report the post's own copies inside Qt
// against the GUI thread's use of the queue. Only Qt's code runs in such a post (the draw slots are
// connected across threads, so queued), so its memory accesses are left unrecorded. Locks are still
// seen, and a signal sent on the GUI thread itself (a direct call of the slot) is checked as usual.
class CrossThreadPost
{
public:
    explicit CrossThreadPost(const QObject* receiver)
        : m_active(QThread::currentThread() != receiver->thread())
    {
#if defined(__SANITIZE_THREAD__)
        if (m_active)
            __tsan_ignore_thread_begin();
#endif
    }
    ~CrossThreadPost()
    {
#if defined(__SANITIZE_THREAD__)
        if (m_active)
            __tsan_ignore_thread_end();
#endif
    }
    CrossThreadPost(const CrossThreadPost&) = delete;
    CrossThreadPost& operator=(const CrossThreadPost&) = delete;

private:
    const bool m_active;
};

// Compared with <=, so a picture is still accepted at a count of 8 and brings it to 9; from then
// on a new one, unless it is a clear, replaces the oldest waiting one.
const int kMaxPending = 8;
const int kMinTexture = 128;

// GLSL of the legacy pipeline (no version line): attributes and varyings.
const char* const kVertexShader = "attribute vec4 vPosition;\n"
                                  "attribute vec2 a_texCoord;\n"
                                  "varying vec2 tc;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_Position = vPosition;\n"
                                  "    tc = a_texCoord;\n"
                                  "}\n";

// BT.601 limited range to RGB.
const char* const kFragmentShader = "varying vec2 tc;\n"
                                    "uniform sampler2D SamplerY;\n"
                                    "uniform sampler2D SamplerU;\n"
                                    "uniform sampler2D SamplerV;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    vec3 yuv;\n"
                                    "    yuv.x = texture2D(SamplerY, tc).r - 0.0625;\n"
                                    "    yuv.y = texture2D(SamplerU, tc).r - 0.5;\n"
                                    "    yuv.z = texture2D(SamplerV, tc).r - 0.5;\n"
                                    "    vec3 rgb = mat3(1.164, 1.164, 1.164,\n"
                                    "                    0.0, -0.392, 2.017,\n"
                                    "                    1.596, -0.813, 0.0) * yuv;\n"
                                    "    gl_FragColor = vec4(rgb, 1.0);\n"
                                    "}\n";

// Rounds up to a power of two, with kMinTexture as the floor: 100 gives 128, 1080 gives 2048, 2048
// stays 2048.
int powerOfTwoAtLeast(int value)
{
    int result = 1;
    while (result < value)
        result <<= 1;
    return result < kMinTexture ? kMinTexture : result;
}

void linearFilters(QOpenGLFunctions_2_1* f)
{
    // The textures have no mipmap levels, and the default minifying filter needs them: without
    // this line they would count as incomplete and not be sampled.
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint compileShader(QOpenGLFunctions_2_1* f, GLenum type, const char* source)
{
    GLuint shader = f->glCreateShader(type);
    if (!shader)
        return 0;
    f->glShaderSource(shader, 1, &source, nullptr);
    f->glCompileShader(shader);
    GLint ok = 0;
    f->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        f->glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        if (length > 1) {
            std::vector<char> log(size_t(length) + 1, 0);
            f->glGetShaderInfoLog(shader, length, nullptr, log.data());
            qDebug() << "video surface: shader compile failed:" << log.data();
        }
        f->glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

QYWVideoShowWidget::QYWVideoShowWidget(QWidget* parent)
    : QOpenGLWidget(parent)
    , m_state(new VideoShowState)
{
    setAttribute(Qt::WA_MouseTracking);
    connect(this, SIGNAL(emitDrawImageData()), this, SLOT(drawImageData()));
    connect(this, SIGNAL(emitDrawYUVImageData()), this, SLOT(drawYUVImageData()));
}

// Callers of the show methods must have stopped by now, since the mutex goes with m_state. The GL
// objects are deleted here because the base class destructor takes the context with it.
QYWVideoShowWidget::~QYWVideoShowWidget()
{
    VideoShowState& s = *m_state;
    if (context() && isValid()) {
        makeCurrent();
        deleteProgram();
        doneCurrent();
    }
    s.rgbTexture = s.yTexture = s.uTexture = s.vTexture = 0;
    s.program = s.vertexShader = s.fragmentShader = 0;
    forgetPicture();
    delete m_state;
}

// Gives the 2.1 function table, which the context owns, or null without a context or when that
// version is not offered. Make the context current first, because initializeOpenGLFunctions()
// works on the current one.
QOpenGLFunctions_2_1* QYWVideoShowWidget::gl() const
{
    QOpenGLContext* ctx = context();
    if (!ctx)
        return nullptr;
    auto* f = ctx->versionFunctions<QOpenGLFunctions_2_1>();
    if (f && !f->initializeOpenGLFunctions())
        return nullptr;
    return f;
}

int QYWVideoShowWidget::droppedFrames() const
{
    std::lock_guard<std::mutex> locker(m_state->mutex);
    return m_state->droppedFrames;
}

int QYWVideoShowWidget::pendingFrames() const
{
    std::lock_guard<std::mutex> locker(m_state->mutex);
    // Counts the picture being drawn as well, because drawOldest takes it from the queue first and
    // lowers the count at the end.
    return m_state->pendingFrames;
}

// Takes the copy into the queue. True asks the caller to emit one draw signal; false means that
// the copy took over the signal of the picture it pushed out, not that it was refused.
bool QYWVideoShowWidget::enqueue(VideoFrameCopy&& copy, bool isClear, const char* tooSlow)
{
    // Tells the code after the lock what to print: -1 nothing, 0 the plain line, more than 0 the
    // line with the number held back. Printing there keeps the log call out of the lock.
    int heldBack = -1;
    {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        // A clear is accepted whatever the count. The empty test keeps pop_front() below from
        // running on an empty queue.
        if (isClear || m_state->pendingFrames <= kMaxPending || m_state->frames.empty()) {
            ++m_state->pendingFrames;
            m_state->frames.push_back(std::move(copy));
            return true;
        }
        // The queue is full: the oldest waiting picture gives way, never the newest. The newest is what
        // the player stands at (a seek's target, the picture a pause holds) and may be the last to come.
        // Its signal is already posted, and each signal draws the oldest record.
        m_state->frames.pop_front();
        m_state->frames.push_back(std::move(copy));
        ++m_state->droppedFrames;
        int skipped = 0;
        if (lcVideoSurface().isDebugEnabled() && m_state->lateLog.allow(LogRateLimit::Clock::now(), &skipped))
            heldBack = skipped;
    }
    // A slow machine drops pictures many times a second: a debug line, once a second at most.
    if (heldBack == 0)
        qCDebug(lcVideoSurface, "%s", tooSlow);
    else if (heldBack > 0)
        qCDebug(lcVideoSurface, "%s (and %d more since the last line)", tooSlow, heldBack);
    return false;
}

// Null data queues a clear, which skips the check and leaves the background alone on screen.
// lineSize is in bytes, four to a pixel.
void QYWVideoShowWidget::showImage(
    unsigned char* data, unsigned int width, unsigned int height, unsigned int lineSize)
{
    const bool isClear = data == nullptr;
    if (!isClear) {
        const QString fault = VideoFrameCopy::packedFault(
            int(width), int(height), int(lineSize), m_state->maxTextureSize.load());
        if (!fault.isEmpty()) {
            qDebug() << "showImage: picture not drawn:" << fault;
            return;
        }
    }
    // The copy is made outside the lock, so the GUI thread never waits for it.
    VideoFrameCopy copy = isClear ? VideoFrameCopy::clear(VideoFrameCopy::Packed, int(width), int(height))
                                  : VideoFrameCopy::packed(data, int(width), int(height), int(lineSize));
    if (enqueue(std::move(copy), isClear, "showImage too slow...")) {
        // Declared before the emit and in the same block, so the guard spans the whole post and
        // ends right after it.
        const CrossThreadPost post(this);
        emit emitDrawImageData();
    }
}

void QYWVideoShowWidget::showYUVImage(unsigned char** planes, int width, int height, int* lineSizes)
{
    const bool isClear = planes == nullptr;
    if (!isClear) {
        const QString fault
            = VideoFrameCopy::planarFault(planes, width, height, lineSizes, m_state->maxTextureSize.load());
        if (!fault.isEmpty()) {
            qDebug() << "showYUVImage: picture not drawn:" << fault;
            return;
        }
    }
    VideoFrameCopy copy = isClear ? VideoFrameCopy::clear(VideoFrameCopy::Planar, width, height)
                                  : VideoFrameCopy::planar(planes, width, height, lineSizes);
    if (enqueue(std::move(copy), isClear, "showYUVImage too slow...")) {
        const CrossThreadPost post(this);
        emit emitDrawYUVImageData();
    }
}

void QYWVideoShowWidget::drawImageData()
{
    drawOldest();
}

void QYWVideoShowWidget::drawYUVImageData()
{
    drawOldest();
}

// Each accepted picture posted exactly one signal, so whichever slot runs takes the oldest record and
// draws it by the layout it was queued with.
void QYWVideoShowWidget::drawOldest()
{
    VideoFrameCopy copy;
    {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        // A signal can outlive its picture: forgetPicture empties the queue and zeroes the count
        // while signals are still posted, so there is nothing to count off here.
        if (m_state->frames.empty())
            return;
        // Moved out under the lock; the slow upload below runs without it, so enqueue is not held
        // up.
        copy = std::move(m_state->frames.front());
        m_state->frames.pop_front();
    }
    // Has to run on each way out after the pop, or the count would creep up and new pictures would
    // replace waiting ones too early.
    auto finish = [this] {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        if (m_state->pendingFrames > 0)
            --m_state->pendingFrames;
    };
    if (!context() || !isValid()) {
        finish();
        return;
    }
    if (copy.isClear()) {
        makeCurrent();
        // A frame size of 0 makes paintGL stop after the background; with it the next picture also
        // counts as a new size and gets fresh storage.
        m_state->frameWidth = m_state->frameHeight = 0;
        m_state->textureWidth = m_state->textureHeight = 0;
        m_state->shownFrame = VideoFrameCopy();
        finish();
        update();
        return;
    }
    // The still picture of a paused player comes again every few tens of milliseconds: the textures
    // already hold it, so neither an upload nor a repaint is needed.
    if (m_state->frameWidth > 0 && copy.sameAs(m_state->shownFrame)) {
        {
            std::lock_guard<std::mutex> locker(m_state->mutex);
            ++m_state->unchangedFrames;
        }
        finish();
        return;
    }
    makeCurrent();
    const bool uploaded = copy.layout == VideoFrameCopy::Packed ? uploadPacked(copy) : uploadPlanar(copy);
    // After a failed upload shownFrame no longer holds a picture, so the same one coming again is
    // not taken for unchanged.
    m_state->shownFrame = uploaded ? std::move(copy) : VideoFrameCopy();
    finish();
}

bool QYWVideoShowWidget::uploadPacked(VideoFrameCopy& copy)
{
    QOpenGLFunctions_2_1* f = gl();
    const int maxTexture = m_state->maxTextureSize.load();
    // Checked again although showImage did: a context set up since then may have stored another
    // limit.
    const QString fault = VideoFrameCopy::packedFault(copy.width, copy.height, copy.lineSize0, maxTexture);
    if (!f || !fault.isEmpty()) {
        qDebug() << "showImage: picture not drawn:"
                 << (f ? fault : QStringLiteral("no OpenGL 2.1 functions"));
        return false;
    }
    VideoShowState& s = *m_state;
    if (s.rgbTexture == 0) {
        f->glEnable(GL_TEXTURE_2D);
        f->glUseProgram(0);
        f->glGenTextures(1, &s.rgbTexture);
        // A new texture has no storage yet, whatever size the planar path recorded.
        s.frameWidth = s.frameHeight = 0;
        s.textureWidth = s.textureHeight = 0;
    }
    // Alignment 1 and row length 0 make GL step from row to row by exactly the width passed to
    // glTexSubImage2D, with no padding assumed.
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Whole lines go up, padding included: 1916 pixels on a line of 7680 bytes make 1920 texels,
    // and scaleX later hides the last four.
    const int texels = copy.lineSize0 / 4;
    if (copy.width != s.frameWidth || copy.height != s.frameHeight || texels > s.textureWidth) {
        // 1280 x 720 without padding gets 2048 x 1024 texels, so scaleX is 0.625 and scaleY
        // 0.703125, the share of the texture that paintGL shows.
        s.textureWidth = powerOfTwoAtLeast(texels);
        s.textureHeight = powerOfTwoAtLeast(copy.height);
        s.frameWidth = copy.width;
        s.frameHeight = copy.height;
        s.scaleX = float(copy.width) / float(s.textureWidth);
        s.scaleY = float(copy.height) / float(s.textureHeight);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, s.rgbTexture);
        linearFilters(f);
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s.textureWidth, s.textureHeight, 0, GL_BGRA,
            GL_UNSIGNED_BYTE, nullptr);
    }
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, s.rgbTexture);
    f->glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, 0, texels, copy.height, GL_BGRA, GL_UNSIGNED_BYTE, copy.plane0.get());
    {
        std::lock_guard<std::mutex> locker(s.mutex);
        ++s.uploadedFrames;
    }
    update();
    return true;
}

// Needs a current context and its function table, which uploadPlanar has checked. On failure
// s.program stays 0, so the next planar picture tries again.
bool QYWVideoShowWidget::buildProgram()
{
    QOpenGLFunctions_2_1* f = gl();
    VideoShowState& s = *m_state;
    f->glEnable(GL_TEXTURE_2D);
    const GLuint vertex = compileShader(f, GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = vertex ? compileShader(f, GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    const GLuint program = fragment ? f->glCreateProgram() : 0;
    GLint linked = 0;
    if (program) {
        f->glAttachShader(program, vertex);
        f->glAttachShader(program, fragment);
        // Must come before glLinkProgram, which is what puts the locations into effect; paintGL
        // counts on 0 and 1.
        f->glBindAttribLocation(program, 0, "vPosition");
        f->glBindAttribLocation(program, 1, "a_texCoord");
        f->glLinkProgram(program);
        f->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    if (!linked) {
        qDebug() << "video surface: the YUV program could not be built";
        if (program)
            f->glDeleteProgram(program);
        if (fragment)
            f->glDeleteShader(fragment);
        if (vertex)
            f->glDeleteShader(vertex);
        return false;
    }
    s.vertexShader = vertex;
    s.fragmentShader = fragment;
    s.program = program;
    f->glUseProgram(program);
    f->glGenTextures(1, &s.yTexture);
    f->glGenTextures(1, &s.uTexture);
    f->glGenTextures(1, &s.vTexture);
    s.frameWidth = s.frameHeight = 0;
    s.textureWidth = s.textureHeight = 0;
    return true;
}

// Puts Y, U and V on texture units 0, 1 and 2. U and V get storage of half Y's width and height,
// so one scaleX and scaleY serve all three.
bool QYWVideoShowWidget::uploadPlanar(VideoFrameCopy& copy)
{
    QOpenGLFunctions_2_1* f = gl();
    const int lineSizes[3] = { copy.lineSize0, copy.lineSize1, copy.lineSize2 };
    unsigned char* planes[3] = { copy.plane0.get(), copy.plane1.get(), copy.plane2.get() };
    const QString fault = VideoFrameCopy::planarFault(
        planes, copy.width, copy.height, lineSizes, m_state->maxTextureSize.load());
    if (!f || !fault.isEmpty()) {
        qDebug() << "showYUVImage: picture not drawn:"
                 << (f ? fault : QStringLiteral("no OpenGL 2.1 functions"));
        return false;
    }
    VideoShowState& s = *m_state;
    if (s.program == 0 && !buildProgram())
        return false;
    // An odd height still needs a chroma row for its last line: 1079 becomes 1080, giving 540 rows
    // of U and V. Y is read to 1080 rows too, so the copy has to hold that extra row.
    const int evenHeight = copy.height + (copy.height & 1);
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (copy.width != s.frameWidth || copy.height != s.frameHeight || copy.lineSize0 > s.textureWidth
        || copy.lineSize1 > s.textureWidth / 2 || copy.lineSize2 > s.textureWidth / 2) {
        // Chroma storage is half as wide as Y, so a chroma line can decide: lines of 1024, 544 and
        // 544 give 1088 and thus 2048, where 1024 would leave chroma only 512.
        const int widest = std::max(copy.lineSize0, 2 * std::max(copy.lineSize1, copy.lineSize2));
        s.textureWidth = powerOfTwoAtLeast(widest);
        s.textureHeight = powerOfTwoAtLeast(copy.height);
        s.frameWidth = copy.width;
        s.frameHeight = copy.height;
        s.scaleX = float(copy.width) / float(s.textureWidth);
        s.scaleY = float(copy.height) / float(s.textureHeight);
        // New storage is black (Y 16, U and V 128) outside the picture.
        std::vector<unsigned char> scratch(size_t(s.textureWidth) * size_t(s.textureHeight), 16);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, s.yTexture);
        linearFilters(f);
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, s.textureWidth, s.textureHeight, 0, GL_LUMINANCE,
            GL_UNSIGNED_BYTE, scratch.data());
        // U and V have a quarter of Y's texels, so only that part of the buffer is refilled: for
        // 2048 x 1024 it is the first 524288 bytes, which is 1024 x 512.
        std::fill(scratch.begin(), scratch.begin() + scratch.size() / 4, 128);
        const GLuint chroma[2] = { s.uTexture, s.vTexture };
        for (int i = 0; i < 2; ++i) {
            f->glActiveTexture(GLenum(GL_TEXTURE1 + i));
            f->glBindTexture(GL_TEXTURE_2D, chroma[i]);
            linearFilters(f);
            f->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, s.textureWidth / 2, s.textureHeight / 2, 0,
                GL_LUMINANCE, GL_UNSIGNED_BYTE, scratch.data());
        }
    }
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, s.yTexture);
    f->glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, 0, copy.lineSize0, evenHeight, GL_LUMINANCE, GL_UNSIGNED_BYTE, planes[0]);
    f->glActiveTexture(GL_TEXTURE1);
    f->glBindTexture(GL_TEXTURE_2D, s.uTexture);
    f->glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, 0, copy.lineSize1, evenHeight / 2, GL_LUMINANCE, GL_UNSIGNED_BYTE, planes[1]);
    f->glActiveTexture(GL_TEXTURE2);
    f->glBindTexture(GL_TEXTURE_2D, s.vTexture);
    f->glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, 0, copy.lineSize2, evenHeight / 2, GL_LUMINANCE, GL_UNSIGNED_BYTE, planes[2]);
    f->glActiveTexture(GL_TEXTURE0);
    {
        std::lock_guard<std::mutex> locker(s.mutex);
        ++s.uploadedFrames;
    }
    update();
    return true;
}

// Deletes the textures as well as the program and shaders. The caller makes the context current
// first and zeroes the stored names afterwards, as the destructor does.
void QYWVideoShowWidget::deleteProgram()
{
    VideoShowState& s = *m_state;
    QOpenGLFunctions_2_1* f = gl();
    if (!f)
        return;
    const GLuint textures[4] = { s.rgbTexture, s.yTexture, s.uTexture, s.vTexture };
    for (GLuint texture : textures) {
        if (texture)
            f->glDeleteTextures(1, &texture);
    }
    if (s.program)
        f->glDeleteProgram(s.program);
    if (s.vertexShader)
        f->glDeleteShader(s.vertexShader);
    if (s.fragmentShader)
        f->glDeleteShader(s.fragmentShader);
}

// Ends one source before the next. No repaint is asked for here; the next one finds frame size 0
// and paints the background alone.
void QYWVideoShowWidget::reset()
{
    VideoShowState& s = *m_state;
    // The packed pictures' texture goes, so that planar pictures are drawn again. The YUV program and its
    // textures stay for the next source: building the program again for each source cost more than
    // drawing its pictures.
    if (s.rgbTexture && context() && isValid()) {
        makeCurrent();
        if (QOpenGLFunctions_2_1* f = gl())
            f->glDeleteTextures(1, &s.rgbTexture);
        doneCurrent();
    }
    // Zeroed even without a context, because paintGL takes a non-zero name as the sign to draw the
    // packed way.
    s.rgbTexture = 0;
    forgetPicture();
}

void QYWVideoShowWidget::forgetPicture()
{
    VideoShowState& s = *m_state;
    s.frameWidth = s.frameHeight = s.textureWidth = s.textureHeight = 0;
    s.scaleX = s.scaleY = 1.0f;
    s.shownFrame = VideoFrameCopy();
    // Filled by a swap under the lock but destroyed after it, so freeing the pictures does not
    // hold up enqueue.
    std::deque<VideoFrameCopy> dropped;
    {
        std::lock_guard<std::mutex> locker(s.mutex);
        s.pendingFrames = 0;
        dropped.swap(s.frames);
    }
}

// Does nothing and hides QWidget's version: calls through this class cannot stop the repaints that
// update() asks for.
void QYWVideoShowWidget::setUpdatesEnabled(bool) { }

void QYWVideoShowWidget::setBackgroundColor(const QColor& color)
{
    // Takes effect at the next paint; none is requested here. Alpha is not used, since paintGL
    // clears with 1.0.
    m_state->backgroundColor = color;
}

void QYWVideoShowWidget::initializeGL()
{
    // A new context (the first, or one made again for a new window): the objects of an earlier one went
    // with it.
    VideoShowState& s = *m_state;
    s.rgbTexture = s.yTexture = s.uTexture = s.vTexture = 0;
    s.program = s.vertexShader = s.fragmentShader = 0;
    s.frameWidth = s.frameHeight = s.textureWidth = s.textureHeight = 0;
    s.shownFrame = VideoFrameCopy();
    makeCurrent();
    if (QOpenGLFunctions_2_1* f = gl()) {
        GLint maxTexture = 0;
        f->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
        // Atomic because the show methods may read it on another thread while it is stored here.
        m_state->maxTextureSize.store(int(maxTexture));
    } else {
        qDebug() << "video surface: the context offers no OpenGL 2.1 functions; nothing will be drawn";
    }
}

// The viewport is the whole widget and paintGL's quad fills it, so a picture is stretched to fit;
// keeping its proportions is up to whoever sizes the widget.
void QYWVideoShowWidget::resizeGL(int w, int h)
{
    makeCurrent();
    if (QOpenGLFunctions_2_1* f = gl())
        f->glViewport(0, 0, w, h);
}

void QYWVideoShowWidget::paintGL()
{
    makeCurrent();
    QOpenGLFunctions_2_1* f = gl();
    if (!f)
        return;
    // Read without the lock: the show methods change just the queue, its counters and the log
    // limiter, none of which is used here.
    const VideoShowState& s = *m_state;
    f->glClearColor(float(s.backgroundColor.redF()), float(s.backgroundColor.greenF()),
        float(s.backgroundColor.blueF()), 1.0f);
    f->glClear(GL_COLOR_BUFFER_BIT);
    if (s.frameWidth == 0 || s.frameHeight == 0) {
        f->glFlush();
        return;
    }
    // With a buffer bound, the client-memory pointers given to glVertexAttribPointer below would
    // be read as offsets into that buffer.
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (s.rgbTexture) {
        // Packed pictures win over the planar path until reset; row 0 of the texture is the top.
        f->glUseProgram(0);
        f->glActiveTexture(GL_TEXTURE0);
        f->glEnable(GL_TEXTURE_2D);
        f->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        f->glBindTexture(GL_TEXTURE_2D, s.rgbTexture);
        f->glBegin(GL_QUADS);
        f->glTexCoord2f(0.0f, 0.0f);
        f->glVertex2f(-1.0f, 1.0f);
        f->glTexCoord2f(0.0f, s.scaleY);
        f->glVertex2f(-1.0f, -1.0f);
        f->glTexCoord2f(s.scaleX, s.scaleY);
        f->glVertex2f(1.0f, -1.0f);
        f->glTexCoord2f(s.scaleX, 0.0f);
        f->glVertex2f(1.0f, 1.0f);
        f->glEnd();
    } else if (s.program) {
        // Corners in strip order: bottom left, bottom right, top left, top right.
        static const GLfloat vertices[] = { -1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f };
        // Row 0 is the picture's top, so the two lower corners take scaleY and the upper two 0.
        // The array has to live until glDrawArrays, which reads it.
        const GLfloat texCoords[] = { 0.0f, s.scaleY, s.scaleX, s.scaleY, 0.0f, 0.0f, s.scaleX, 0.0f };
        f->glUseProgram(s.program);
        f->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices);
        f->glEnableVertexAttribArray(0);
        f->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        f->glEnableVertexAttribArray(1);
        const GLuint textures[3] = { s.yTexture, s.uTexture, s.vTexture };
        const char* const samplers[3] = { "SamplerY", "SamplerU", "SamplerV" };
        for (int i = 0; i < 3; ++i) {
            f->glActiveTexture(GLenum(GL_TEXTURE0 + i));
            f->glBindTexture(GL_TEXTURE_2D, textures[i]);
            f->glUniform1i(f->glGetUniformLocation(s.program, samplers[i]), i);
        }
        f->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The arrays point at memory of this call, and the packed path draws without a program, so
        // both are switched back before leaving.
        f->glDisableVertexAttribArray(0);
        f->glDisableVertexAttribArray(1);
        f->glActiveTexture(GL_TEXTURE0);
        f->glUseProgram(0);
    }
    f->glFlush();
}
