/*
 * Compares the data by content with a copy taken at construction; null data leaves that copy empty
 * and unread.
 */
#include "production/productionedit.h"

ProductionEdit::ProductionEdit(ProductionData *data)
    : m_data(data)
{
    if (m_data)
        m_before.emplace(*m_data);
}

ProductionEdit::~ProductionEdit()
{
    if (!m_data || m_data->sameContent(*m_before))
        return;
    if (const ProductionData::ChangeNotice &notice = m_data->projectChangedCallback())
        notice();
}
