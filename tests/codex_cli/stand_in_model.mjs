// A stand-in for the model API that the Codex CLI talks to, on 127.0.0.1 with
// no dependencies: every POST to .../responses is answered with the streamed
// Responses API events the CLI waits for (created, one assistant message,
// completed with its usage), billing the same number of tokens each time.
// Anything else gets 404, so an unexpected call shows in `requests`.
import http from 'node:http';

function sse(res, type, fields) {
  res.write(`event: ${type}\ndata: ${JSON.stringify({ type, ...fields })}\n\n`);
}

function answer(res, n, { inputTokens, outputTokens }) {
  const id = `resp_stand_in_${n}`;
  res.writeHead(200, { 'content-type': 'text/event-stream', 'cache-control': 'no-cache' });
  sse(res, 'response.created', { response: { id } });
  const item = {
    type: 'message',
    role: 'assistant',
    id: `msg_stand_in_${n}`,
    content: [{ type: 'output_text', text: `stand-in answer ${n}` }],
  };
  sse(res, 'response.output_item.done', { output_index: 0, item });
  sse(res, 'response.completed', {
    response: {
      id,
      usage: {
        input_tokens: inputTokens,
        input_tokens_details: { cached_tokens: 0 },
        output_tokens: outputTokens,
        output_tokens_details: { reasoning_tokens: 0 },
        total_tokens: inputTokens + outputTokens,
      },
    },
  });
  res.end();
}

// Starts the server; resolves to { url, requests, close() }, where url is the
// base_url for a model_providers entry and requests lists "METHOD path".
export function startStandIn({ inputTokens = 1000, outputTokens = 234 } = {}) {
  const requests = [];
  let responses = 0;
  const server = http.createServer((req, res) => {
    req.resume();
    req.on('end', () => {
      requests.push(`${req.method} ${req.url}`);
      if (req.method === 'POST' && req.url.endsWith('/responses')) {
        answer(res, ++responses, { inputTokens, outputTokens });
      } else {
        res.writeHead(404).end();
      }
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/v1`,
        tokensPerTurn: inputTokens + outputTokens,
        requests,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}
