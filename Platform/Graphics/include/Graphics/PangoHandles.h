#pragma once
// Owning handles for the Pango and GLib objects text is made of: a GObject
// (a font map, a context, a layout, a font) gives up its reference, the
// boxed types are freed with their own function, a GLib string with g_free.
// No caller unrefs or frees one by hand.

#include <Graphics/GObjectRef.h>
#include <Graphics/UniqueHandle.h>
#include <pango/pangocairo.h>

namespace Graphics {

// A GObject of any Pango class, holding one reference.
template <class T> using PangoObjectPtr = GObjectRef<T>;

using PangoFontMapPtr = PangoObjectPtr<PangoFontMap>;
using PangoContextPtr = PangoObjectPtr<PangoContext>;
using PangoLayoutPtr = PangoObjectPtr<PangoLayout>;
using PangoFontPtr = PangoObjectPtr<PangoFont>;

using PangoFontDescriptionPtr = UniqueHandle<PangoFontDescription, &pango_font_description_free>;
using PangoFontMetricsPtr = UniqueHandle<PangoFontMetrics, &pango_font_metrics_unref>;
using PangoAttrListPtr = UniqueHandle<PangoAttrList, &pango_attr_list_unref>;
using PangoLayoutIterPtr = UniqueHandle<PangoLayoutIter, &pango_layout_iter_free>;
using GlibStringPtr = UniqueHandle<gchar, &g_free>;

} // namespace Graphics
