#pragma once
#include <QDialog>
#include <memory>

class QCloseEvent;
class QGraphicsView;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QSlider;
class QToolButton;
class ReportDocument;

// The print preview "打印预览": one page of a prepared report at a time,
// zoomed from 2 to 2000 percent, with printer setup and printing. A new
// window is made for every preview and freed when it closes; it keeps the
// pages it was given, whatever happens to the report layout afterwards.
class TMavoPreview : public QDialog {
    Q_OBJECT
public:
    explicit TMavoPreview(QWidget* parent = nullptr);
    ~TMavoPreview() override;

    QToolButton* ToolButton1;   // "按页面高度显示"
    QToolButton* ToolButton2;   // "按页面宽度显示"
    QToolButton* ToolButton3;   // "按实际大小显示"
    QSlider* TrackBar1;         // "任意比例调节"
    QToolButton* ToolButton5;   // "第一页"
    QToolButton* ToolButton6;   // "前一页"
    QToolButton* ToolButton7;   // "后一页"
    QToolButton* ToolButton8;   // "最后一页"
    QToolButton* ToolButton10;  // "打印机和页面设置"
    QToolButton* ToolButton11;  // "打印"
    QPushButton* BitBtn1;       // "关闭"
    // Made with the printer when the window first shows pages, is shown or
    // its printer is asked for: the instance made at start-up is never
    // used, and a printer asks the print system for its default device.
    QPrintPreviewWidget* QRPreview1 = nullptr;

    // Binds the preview to its pages and shows page 1.
    void setDocument(std::shared_ptr<ReportDocument> document);
    ReportDocument* document() const { return m_document.get(); }
    QPrinter* printer();

    int zoom() const;         // percent
    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    // Values outside 2..2000 percent and outside 1..pageCount() are ignored.
    void setZoom(int percent);
    void setPage(int page);

    void FormCreate();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void TrackBar1Change();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void BitBtn1Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void preparePages();
    void paintPage(QPrinter* printer);
    void scrollToTopLeft();
    QGraphicsView* pageView() const;

    std::unique_ptr<QPrinter> m_printer;
    std::shared_ptr<ReportDocument> m_document;
    double m_zoom = 1.0;
    int m_page = 1;
    int m_pageCount = 0;
};

// The instance made with all windows at start-up; no report uses it.
extern TMavoPreview* MavoPreview;
