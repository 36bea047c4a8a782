#pragma once
// A view that shows an image in its content mode. Its intrinsic size is the
// image's size in points; it takes no touches unless told to. Main thread only.

#include <UIKit/UIImage.h>
#include <UIKit/UIView.h>

namespace UIKit {

class UIImageView : public UIView {
public:
    static std::shared_ptr<UIImageView> make(std::shared_ptr<UIImage> image = nullptr) {
        return std::shared_ptr<UIImageView>(new UIImageView(std::move(image)));
    }
    std::string className() const override { return "UIImageView"; }

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image) {
        m_image = std::move(image);
        setNeedsLayout();
    }

    CGSize intrinsicContentSize() const override;
    std::string contentDescription() const override;

private:
    explicit UIImageView(std::shared_ptr<UIImage> image)
        : UIView(CGRectZero), m_image(std::move(image)) {
        userInteractionEnabled = false;
    }
    std::shared_ptr<UIImage> m_image;
};

} // namespace UIKit
