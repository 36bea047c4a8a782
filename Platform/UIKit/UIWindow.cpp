#include <UIKit/UIWindow.h>

namespace UIKit {

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    if (m_rootViewController)
        m_rootViewController->view()->removeFromSuperview();
    m_rootViewController = std::move(controller);
    if (m_rootViewController)
        addSubview(m_rootViewController->view());
}

} // namespace UIKit
