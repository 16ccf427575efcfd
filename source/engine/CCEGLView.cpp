#include "CCEGLView.h"

#include "CCDirector.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "DebugLog.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

CCEGLView* CCEGLView::sharedOpenGLView() {
    static CCEGLView view;
    return &view;
}

CCEGLView::~CCEGLView() {
    for (auto& [id, touch] : m_touches) touch->release();
}

void CCEGLView::setFrameSize(float width, float height) {
    m_obFrameSize = CCSize(width, height);
    m_obDesignSize = m_obFrameSize;
    m_fScaleX = m_fScaleY = 1.0f;
    m_obViewPortRect = CCRect(CCPointZero, m_obFrameSize);
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        debugLog("[CCEGLView] - design resolution %f x %f refused", width, height);
        return;
    }
    // A view without a frame yet shows the design area as it is.
    if (m_obFrameSize.width <= 0.0f || m_obFrameSize.height <= 0.0f) m_obFrameSize = CCSize(width, height);
    m_obDesignSize = CCSize(width, height);
    m_eResolutionPolicy = policy;
    m_fScaleX = m_obFrameSize.width / width;
    m_fScaleY = m_obFrameSize.height / height;
    switch (policy) {
    case kResolutionNoBorder: m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY); break;
    case kResolutionShowAll: m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY); break;
    case kResolutionFixedHeight:
        m_fScaleX = m_fScaleY;
        m_obDesignSize.width = std::ceil(m_obFrameSize.width / m_fScaleX);
        break;
    case kResolutionFixedWidth:
        m_fScaleY = m_fScaleX;
        m_obDesignSize.height = std::ceil(m_obFrameSize.height / m_fScaleY);
        break;
    default: break; // exact fit, also for an unknown policy
    }
    const float viewWidth = m_obDesignSize.width * m_fScaleX;
    const float viewHeight = m_obDesignSize.height * m_fScaleY;
    m_obViewPortRect = CCRect((m_obFrameSize.width - viewWidth) / 2.0f, (m_obFrameSize.height - viewHeight) / 2.0f,
                              viewWidth, viewHeight);
}

CCSize CCEGLView::getVisibleSize() const {
    if (m_eResolutionPolicy != kResolutionNoBorder) return m_obDesignSize;
    return CCSize(m_obFrameSize.width / m_fScaleX, m_obFrameSize.height / m_fScaleY);
}

CCPoint CCEGLView::getVisibleOrigin() const {
    if (m_eResolutionPolicy != kResolutionNoBorder) return CCPointZero;
    return CCPoint((m_obDesignSize.width * m_fScaleX - m_obFrameSize.width) / 2.0f / m_fScaleX,
                   (m_obDesignSize.height * m_fScaleY - m_obFrameSize.height) / 2.0f / m_fScaleY);
}

void CCEGLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Began, count, ids, xs, ys);
}

void CCEGLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Moved, count, ids, xs, ys);
}

void CCEGLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Ended, count, ids, xs, ys);
}

void CCEGLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Cancelled, count, ids, xs, ys);
}

void CCEGLView::handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) {
    CCSet touches;
    for (int i = 0; i < count; ++i) {
        auto found = m_touches.find(ids[i]);
        // A touch begins once; other phases need a touch that began.
        if ((phase == TouchPhase::Began) == (found != m_touches.end())) continue;
        CCTouch* touch = found != m_touches.end() ? found->second : (m_touches[ids[i]] = new CCTouch());
        touch->setTouchInfo(ids[i], (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                            (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        touches.addObject(touch);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            m_touches.erase(ids[i]);
            touch->release(); // the set still holds it
        }
    }
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (!dispatcher || touches.count() == 0) return;
    switch (phase) {
    case TouchPhase::Began: dispatcher->touchesBegan(&touches, nullptr); break;
    case TouchPhase::Moved: dispatcher->touchesMoved(&touches, nullptr); break;
    case TouchPhase::Ended: dispatcher->touchesEnded(&touches, nullptr); break;
    case TouchPhase::Cancelled: dispatcher->touchesCancelled(&touches, nullptr); break;
    }
}

} // namespace cocos2d
